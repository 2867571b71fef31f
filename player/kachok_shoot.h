#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "player/warned_once.h"

// The stick: each swing plays one of two hits at random, at most one swing
// per 0.5 s however often the button is pressed.
class KachokShoot : public kz::Behaviour {
public:
    static constexpr float kSwing = 0.5f;  // seconds of scaled time a swing lasts

    kz::Ref<kz::Animator> animPalka;  // states "hit" and "hit1"
    int rand = 0;                     // the last hit: 0 "hit", 1 "hit1"
    bool can = true;                  // ready to swing

    void shoot();

private:
    kz::Routine swing();

    WarnedOnce warned_;
};
KZ_FIELDS(KachokShoot, animPalka, rand, can)
KZ_OPS(KachokShoot, shoot)
