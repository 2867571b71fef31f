/*
 * Passes the player's entry on to the assigned controller as ControllerDontMove(), or warns when
 * none is set.
 */
#include "village/stop_control_trig.h"

#include "shell/tags.h"

stopControlTrig::stopControlTrig() : TagTrigger(Tags::kPlayer) {}

void stopControlTrig::entered(kz::Collider&) {
    if (FirstPersonController* player = controller.get())
        player->ControllerDontMove();
    else
        warned_.warn(*this, 0, "stopControlTrig.controller is not set");
}
