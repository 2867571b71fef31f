#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// Takes a life from the series when its object (a quest's fail panel) is first shown.
class hpminuss : public kz::Behaviour {
public:
    void start() override;
};
KZ_FIELDS(hpminuss)
