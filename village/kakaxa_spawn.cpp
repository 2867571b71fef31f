/*
 * A single routine started on the first frame waits, copies kaka to the marker and counts the copy
 * in x.
 */
#include "village/kakaxa_spawn.h"

#include "platform/assets/instantiate.h"
#include "platform/core/transform.h"

void kakaxaSpawn::start() {
    if (!kaka) {
        warned_.warn(*this, 0, "kakaxaSpawn.kaka is not set: no droppings");
        return;
    }
    startRoutine(spawn());
}

kz::Routine kakaxaSpawn::spawn() {
    do {
        co_await kz::wait(timeInterval);
        // Checked again after each wait, because the template may have gone in the meantime.
        if (!kaka) co_return;
        const kz::Transform& at = point ? point->transform() : transform();
        if (!point) warned_.warn(*this, 1, "kakaxaSpawn.point is not set: droppings lie at the spawner");
        kz::Instantiate(kaka.get(), at.position(), at.rotation());
        // The limit is tested after the copy: from x = 0, a maxValue of 0 still lays one and 3
        // lays three.
        ++x;
    } while (x < maxValue);
}
