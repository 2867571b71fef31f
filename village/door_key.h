#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "village/door.h"
#include "village/timed_hint.h"

// A locked door. The first use with keys in the inventory unlocks it and uses up
// every key the player holds, without opening it; from then on it opens and
// shuts as a Door. Without keys it shows `podskazka` for a while.
class DoorKey : public Door {
public:
    static constexpr int kKeySlot = 10;          // inventory slot of the keys
    static constexpr float kHintSeconds = 2.0f;  // scaled time the no-key hint shows

    bool key = false;                   // the lock has taken the keys
    kz::Ref<kz::Animator> animStuk;     // the knocking that says "locked"; off once unlocked
    kz::Ref<kz::AudioSource> audKey;    // the key turning
    kz::Ref<kz::GameObject> podskazka;  // hint: no key

    void Interact() override;

private:
    void unlock();

    TimedHint hint_;
};
KZ_FIELDS_BASE(DoorKey, Door, key, animStuk, audKey, podskazka)
KZ_OPS(DoorKey, Interact)
