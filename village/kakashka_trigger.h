#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "player/warned_once.h"

// A dropping (its collider tagged "kaka"): a pursuer that steps in it falls over; the dropping squelches
// and is gone 2 s later.
class kakashkaTrigger : public kz::Behaviour {
public:
    // Seconds of scaled time from the squelch to the dropping's end.
    static constexpr float kRemoveDelay = 2.0f;

    // Squelches (the audio source on its own object) and removes the dropping; once only.
    void Nastup();

private:
    kz::Routine removeLater();

    bool stepped_ = false;
    WarnedOnce warned_;
};
KZ_FIELDS(kakashkaTrigger)
KZ_OPS(kakashkaTrigger, Nastup)
