/*
 * Walking in and calling voidAgr share one path that copies `dontAgressive` to the controller.
 * Nothing here undoes it when the player leaves.
 */
#include "village/dont_agressive_trig.h"

#include "shell/tags.h"
#include "village/game_controller.h"

dontAgressiveTrig::dontAgressiveTrig() : TagTrigger(Tags::kPlayer) {}

void dontAgressiveTrig::entered(kz::Collider&) {
    voidAgr();
}

void dontAgressiveTrig::voidAgr() {
    if (GameController* controller = GameController::instance.get()) {
        controller->questProcess = dontAgressive;
    } else {
        warned_.warn(*this, 0, "dontAgressiveTrig: the scene has no GameController");
    }
}
