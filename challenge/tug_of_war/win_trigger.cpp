/*
 * Ends the quest on entry: a kPie collider loses it, a kBot collider wins it.
 */
#include "challenge/tug_of_war/win_trigger.h"

#include "shell/tags.h"

void winTrigger::onTriggerEnter(kz::Collider& other) {
    KanatGame* game = kgame.get();
    if (!game) return;
    if (other.compareTag(Tags::kPie))
        game->loseGame();
    else if (other.compareTag(Tags::kBot))
        game->winGame();
}
