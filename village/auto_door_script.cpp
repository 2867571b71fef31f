/*
 * Passes every collider that enters to the door, which does the tag check itself.
 */
#include "village/auto_door_script.h"

#include "village/scene_ref.h"

void autoDoorScript::onTriggerEnter(kz::Collider& other) {
    if (Door* door = orWarn(doorscript, warned_, *this, 0, "doorscript is not set; no door opens"))
        door->mobEntered(other);
}
