/*
 * Every change of state goes through setOpened, which keeps `openBool` in step even when there is
 * no animator to move. Opening on the first frame calls it directly and is therefore silent, while
 * openDoor adds the sound.
 */
#include "village/door.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace {
enum Problem { kNoAnimator };
}  // namespace

void Door::start() {
    if (openedStart) setOpened(true);
}

void Door::Interact() {
    openDoor();
}

void Door::openDoor() {
    const kz::Animator* animator = AnimationController();
    // The animator's bool, when there is one, decides what a toggle reverses; `openBool` stands in
    // only without an animator.
    setOpened(!(animator ? animator->GetBool("opened") : openBool));
    if (auto* sound = gameObject().getComponent<kz::AudioSource>()) sound->Play();
}

void Door::mobEntered(kz::Collider& other) {
    if (other.compareTag(kMobTag) && !openBool) openDoor();
}

void Door::setOpened(bool opened) {
    kz::Animator* animator = AnimationController();
    if (!animator) {
        warned_.warn(*this, kNoAnimator, "the door has no Animator; it opens and shuts without moving");
    } else {
        animator->SetBool("opened", opened);
    }
    openBool = opened;
}
