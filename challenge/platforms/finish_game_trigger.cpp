/*
 * Reports the player's entry to the linked PlatformGame as a death or a win, depending on isdeath,
 * and does nothing without that link.
 */
#include "challenge/platforms/finish_game_trigger.h"

#include "shell/tags.h"

void FinishGameTrigger::start() {
    PlatformGame::requireGame(*this, gameScript, "FinishGameTrigger");
}

void FinishGameTrigger::onTriggerEnter(kz::Collider& other) {
    PlatformGame* game = gameScript.get();
    if (!game || !other.compareTag(Tags::kPlayer1)) return;
    if (isdeath)
        game->death();
    else
        game->winGame();
}
