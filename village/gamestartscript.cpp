/*
 * Restarts the village mode through startGame() when the player enters and gcont is set; an unset
 * gamecontrol only produces a warning.
 */
#include "village/gamestartscript.h"

#include "shell/tags.h"

gamestartscript::gamestartscript() : TagTrigger(Tags::kPlayer) {}

void gamestartscript::entered(kz::Collider&) {
    if (!gcont) return;
    if (GameController* controller = gamecontrol.get())
        controller->startGame();
    else
        warned_.warn(*this, 0, "gamestartscript.gamecontrol is not set");
}
