#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "player/warned_once.h"

// A new survival enemy is harmless and cannot be hit for its first 3 s: its BoxCollider, off until then,
// comes on.
class SnowmanStart : public kz::Behaviour {
public:
    static constexpr float kHarmlessTime = 3.0f;  // seconds of scaled time

    void start() override;

private:
    kz::Routine switchOn();

    WarnedOnce warned_;
};
KZ_FIELDS(SnowmanStart)
