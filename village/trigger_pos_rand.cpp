/*
 * Moves the object to the position of a randomly picked waypoint.
 */
#include "village/trigger_pos_rand.h"

#include "platform/core/random.h"

void triggerPosRand::randompod() {
    kz::GameObject* moved = trig.get();
    if (!moved) return warned_.warn(*this, 0, "triggerPosRand.trig is not set");
    if (waypoint.empty()) return warned_.warn(*this, 1, "triggerPosRand.waypoint is empty");
    // Earlier picks are not remembered, so the same place can come up twice in a row.
    const kz::GameObject* place =
        waypoint[static_cast<size_t>(kz::Random::Range(0, static_cast<int>(waypoint.size())))].get();
    if (!place) return warned_.warn(*this, 2, "triggerPosRand.waypoint has an empty entry");
    moved->transform().setPosition(place->transform().position());
}
