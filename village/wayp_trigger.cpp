/*
 * Passes each arrival to whichever WaypController is registered at that moment, looked up anew per
 * entry; with none, it only warns.
 */
#include "village/wayp_trigger.h"

#include "player/player_warning.h"
#include "shell/tags.h"
#include "village/wayp_controller.h"

WaypTrigger::WaypTrigger() : TagTrigger(Tags::kPlayer1) {}

void WaypTrigger::entered(kz::Collider&) {
    if (WaypController* run = WaypController::instance.get())
        run->nextWayp();
    else
        playerWarning(*this, "the checkpoint was reached but the scene has no WaypController");
}
