/*
 * Hands every entering collider to the door unfiltered, or warns without one.
 */
#include "village/trigger_mob_door.h"

#include "village/scene_ref.h"

void triggerMobDoor::onTriggerEnter(kz::Collider& other) {
    if (Door* door = orWarn(doorScript, warned_, *this, 0, "doorScript is not set; no door opens"))
        door->mobEntered(other);
}
