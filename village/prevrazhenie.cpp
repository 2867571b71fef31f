/*
 * Hides the character's own look at start, then after a scaled-time wait swaps the disguise for it
 * in one step.
 */
#include "village/prevrazhenie.h"

#include "shell/panel_helpers.h"
#include "village/field_rules.h"

void Prevrazhenie::checkFields(const Prevrazhenie& change, kz::LoadContext& ctx) {
    requireNotNegative(ctx, "time", change.time);
}

void Prevrazhenie::start() {
    setShown(orig, false);
    startRoutine(prevrat());
}

kz::Routine Prevrazhenie::prevrat() {
    co_await kz::wait(time);
    setShown(voen, false);
    setShown(orig, true);
}
