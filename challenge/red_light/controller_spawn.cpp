/*
 * Starting runs one coroutine that switches `cont` on, off and on again, kSwitchDelay apart,
 * leaving it on.
 */
#include "challenge/red_light/controller_spawn.h"

#include "shell/panel_helpers.h"

void controllerSpawn::start() {
    startRoutine(respawn());
}

kz::Routine controllerSpawn::respawn() {
    setShown(cont, true);
    co_await kz::wait(kSwitchDelay);
    setShown(cont, false);
    co_await kz::wait(kSwitchDelay);
    setShown(cont, true);
}
