/*
 * Passes a touch by either accepted tag to the linked PlatformGame as a death, which counts only
 * if the course is undecided.
 */
#include "challenge/platforms/verevka_trigger.h"

#include "shell/tags.h"

void VerevkaTrigger::start() {
    PlatformGame::requireGame(*this, gameScript, "VerevkaTrigger");
}

void VerevkaTrigger::onTriggerEnter(kz::Collider& other) {
    PlatformGame* game = gameScript.get();
    if (game && (other.compareTag(Tags::kPlayer1) || other.compareTag(Tags::kPie))) game->death();
}
