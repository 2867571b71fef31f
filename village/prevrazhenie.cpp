#include "village/prevrazhenie.h"

#include "shell/panel_helpers.h"

void Prevrazhenie::start() {
    setShown(orig, false);
    startRoutine(prevrat());
}

kz::Routine Prevrazhenie::prevrat() {
    co_await kz::wait(time);
    setShown(voen, false);
    setShown(orig, true);
}
