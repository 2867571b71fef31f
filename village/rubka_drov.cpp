/*
 * Runs a chop in two halves: Interact() takes the item, locks the block and starts the animation;
 * chop() waits, drops the logs and unlocks it.
 */
#include "village/rubka_drov.h"

#include "platform/assets/instantiate.h"

void RubkaDrov::onEnable() {
    // A chop cut off midway begins again with its full wait; otherwise active would stay false.
    if (cut(chop_)) begin(chop_, chop());
}

void RubkaDrov::Interact() {
    if (!holds(kChopSlot)) {
        showHint(podskazkaText, "podskazkaText", {podskazkaText});
        return;
    }
    if (!active) return;
    take(kChopSlot);
    setColliderEnabled(false);
    active = false;
    play(anim, "rubka", "anim");
    begin(chop_, chop());
}

kz::Routine RubkaDrov::chop() {
    co_await kz::wait(kChopSeconds);
    chop_.pending = false;
    if (present(poleno, "poleno")) {
        for (const auto& point : spawnPoints)
            if (kz::Transform* at = point.get()) kz::Instantiate(poleno.get(), at->position(), at->rotation());
    }
    active = true;
    setColliderEnabled(true);
}
