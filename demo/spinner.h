#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// Turns its object about the up axis at a steady rate.
class Spinner : public kz::Behaviour {
public:
    float degreesPerSecond = 90.0f;  // scene-set
    int turns = 0;                   // whole turns made so far

    void update() override;

private:
    float angle_ = 0.0f;
};
KZ_FIELDS(Spinner, degreesPerSecond, turns)
