/*
 * Each frame the box collider follows the grandfather's patrool flag and is on only while that is
 * false. The first catch at a level other than 0 swaps the player's controller for his scene and
 * starts the countdown. Later entries do nothing.
 */
#include "village/trigger_ded_botinki.h"

#include "platform/physics/collider.h"
#include "platform/store/store.h"
#include "shell/keys.h"
#include "shell/panel_helpers.h"
#include "shell/tags.h"
#include "village/game_controller.h"
#include "village/quest_pieces.h"

triggerDedBotinki::triggerDedBotinki() : TagTrigger(Tags::kPlayer1) {}

void triggerDedBotinki::awake() {
    sl = kz::Store::current().getInt(Keys::kDifficulty, 0);
}

void triggerDedBotinki::update() {
    const AI* ded = aided.get();
    if (!ded) return warned_.warn(*this, 0, "triggerDedBotinki.aided is not set");
    setBoxCollider(gameObject(), !ded->patrool);
}

void triggerDedBotinki::entered(kz::Collider&) {
    // One encounter: the grandfather is gone once it has played.
    if (sl == 0 || caught_) return;
    // Set before the references are looked up, so a catch with the timer or the GameController
    // missing uses up the encounter too.
    caught_ = true;
    if (GameController* village = GameController::instance.get())
        village->questProcess = true;
    else
        warned_.warn(*this, 1, "the scene has no GameController");
    setShown(dedScene, true);
    if (TimerMiss* countdown = timer.get())
        countdown->timeStart();
    else
        warned_.warn(*this, 2, "triggerDedBotinki.timer is not set");
    setShown(controller, false);
    if (AI* ded = aided.get()) ded->gameObject().setActive(false);
}
