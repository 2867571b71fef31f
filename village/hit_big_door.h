#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/interactive.h"
#include "player/warned_once.h"
#include "village/timed_hint.h"

// The heavy door: only a pumped-up player (GameController.nakachan) punches it
// open; anyone else is told they are too weak.
class HitBigDoor : public IRL::Interactive {
public:
    static constexpr float kHintSeconds = 2.0f;  // scaled time the too-weak hint shows

    kz::Ref<kz::Animator> animPunch;     // the player's punch: state "hit"
    kz::Ref<kz::Animator> animDoor;      // the door: state "open"
    kz::Ref<kz::GameObject> podskazka1;  // hint: too weak

    void Interact() override;

private:
    TimedHint hint_;
    WarnedOnce warned_;
};
KZ_FIELDS_BASE(HitBigDoor, IRL::Interactive, animPunch, animDoor, podskazka1)
KZ_OPS(HitBigDoor, Interact)
