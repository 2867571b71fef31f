#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"

// The axe button: one swing per press.
class axeHit : public kz::Behaviour {
public:
    kz::Ref<kz::Animator> anim;  // state "hit"

    void hitTopor();

private:
    WarnedOnce warned_;
};
KZ_FIELDS(axeHit, anim)
KZ_OPS(axeHit, hitTopor)
