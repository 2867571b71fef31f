#include "village/rubka_drov.h"

#include "platform/assets/instantiate.h"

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
    startRoutine(chop());
}

kz::Routine RubkaDrov::chop() {
    co_await kz::wait(kChopSeconds);
    if (present(poleno, "poleno")) {
        for (const auto& point : spawnPoints)
            if (kz::Transform* at = point.get()) kz::Instantiate(poleno.get(), at->position(), at->rotation());
    }
    active = true;
    setColliderEnabled(true);
}
