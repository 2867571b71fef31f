/*
 * A routine started with the object waits out kDelay, then deactivates it.
 */
#include "scene/false_obj.h"

#include "platform/core/game_object.h"

void FalseObj::start() {
    startRoutine(hideLater());
}

kz::Routine FalseObj::hideLater() {
    co_await kz::wait(kDelay);
    gameObject().setActive(false);
}
