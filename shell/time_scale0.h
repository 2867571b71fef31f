#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// Starts its scene frozen until a button lets play begin.
class TimeScale0 : public kz::Behaviour {
public:
    void start() override;
    void timeScale1();
};
KZ_FIELDS(TimeScale0)
KZ_OPS(TimeScale0, timeScale1)
