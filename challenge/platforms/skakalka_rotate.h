#pragma once

#include <array>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// Turns the giant jump rope about its own x axis, a fixed angle every physics step (not scaled by the frame
// time), faster on harder levels. The rope turns for as long as its quest is shown, whatever the outcome.
class SkakalkaRotate : public kz::Behaviour {
public:
    // Degrees per physics step for difficulty 0, 1, 2.
    static constexpr std::array<float, 3> kSpeedByLevel = {2.0f, 4.0f, 5.0f};

    float speed = kSpeedByLevel[0];  // degrees per physics step; the scene's value stays for levels 3 and 4
    int sl = 0;                      // difficulty read at start

    void start() override;
    void fixedUpdate() override;
};
KZ_FIELDS(SkakalkaRotate, speed, sl)
