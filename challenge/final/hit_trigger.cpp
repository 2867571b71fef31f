/*
 * Turns contacts with a bot's volume into duel results, taking a pie out of play before its hit is
 * counted.
 */
#include "challenge/final/hit_trigger.h"

#include "challenge/final/thrown_pie.h"
#include "shell/tags.h"

void HitTrigger::onTriggerEnter(kz::Collider& other) {
    FinalGameMg* game = gameScript.get();
    if (!game) return;
    if (other.compareTag(Tags::kPie)) {
        ThrownPie::useUp(other.gameObject());
        game->killBot();
    } else if (other.compareTag(Tags::kPlayer1)) {
        game->death();
    }
}
