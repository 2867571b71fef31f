#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// Lifts the frame-rate cap for a scene: 120 frames a second, with vertical sync off so the cap holds.
class FPSCap : public kz::Behaviour {
public:
    static constexpr int kFrameRate = 120;

    void awake() override;
};
KZ_FIELDS(FPSCap)
