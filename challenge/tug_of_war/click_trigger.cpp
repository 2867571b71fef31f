/*
 * Passes its own isgreen to the game when a collider tagged kHit enters.
 */
#include "challenge/tug_of_war/click_trigger.h"

#include "shell/tags.h"

void ClickTrigger::onTriggerEnter(kz::Collider& other) {
    if (KanatGame* game = gameScript.get(); game && other.compareTag(Tags::kHit))
        game->kanatBoolChange(isgreen);
}
