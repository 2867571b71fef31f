#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

// Hides its own object 6 s (scaled time) after the scene starts.
class FalseObj : public kz::Behaviour {
public:
    static constexpr float kDelay = 6.0f;

    void start() override;

private:
    kz::Routine hideLater();
};
KZ_FIELDS(FalseObj)
