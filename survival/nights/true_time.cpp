/*
 * Starts a routine that waits kDelay and then switches `ui` on.
 */
#include "survival/nights/true_time.h"

#include "shell/panel_helpers.h"

void trueTime::start() {
    startRoutine(reveal());
}

kz::Routine trueTime::reveal() {
    co_await kz::wait(kDelay);
    setShown(ui, true);
}
