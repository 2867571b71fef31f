/*
 * Keeps the duel's state: a countdown opens it, and the first win or loss closes it. Hits lower
 * the count until one player remains, which leads to winGame(); a touch leads to death(). Both set
 * decided_, and killBot(), winGame() and death() check it first, so late calls do nothing.
 */
#include "challenge/final/final_game_mg.h"

#include <string>

#include "challenge/quest_manager_sq.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "shell/panel_helpers.h"

void FinalGameMg::start() {
    showNumber(txtSurv, surved);
    showNumber(textTimer, timer);
    if (timer > 0) {
        startRoutine(countdown());
        return;
    }
    // Counting down from nothing would never reach zero; the duel starts at once instead.
    kz::Log::warning("series", "\"" + kz::World::pathOf(gameObject()) + "\": FinalGameMg.timer is " +
                                   std::to_string(timer) + ", below 1; the duel starts without a countdown");
    timer = 0;
    setShown(gameTimer, false);
}

// From timer 3 the display goes 2, 1, 0 in one-second steps; the run that reaches 0 hides it and
// starts no other.
kz::Routine FinalGameMg::countdown() {
    co_await kz::wait(kCountdownStep);
    --timer;
    showNumber(textTimer, timer);
    if (timer != 0)
        startRoutine(countdown());
    else
        setShown(gameTimer, false);
}

void FinalGameMg::killBot() {
    if (decided_) return;
    // Counts calls, not bots: from 4, three hits leave 1 and win, even if all strike the same bot.
    --surved;
    showNumber(txtSurv, surved);
    if (surved != kPlayersLeft) return;
    winGame();
    if (QuestManagerSq* series = QuestManagerSq::instance.get()) series->connectTexts(kPlayersLeft);
}

void FinalGameMg::winGame() {
    if (decided_) return;
    decided_ = true;
    setShown(bots, false);
    setShown(winUI, true);
    setShown(playerUI, false);
}

void FinalGameMg::death() {
    if (decided_) return;
    decided_ = true;
    setShown(bots, false);
    setShown(deathUI, true);
    setShown(playerUI, false);
    // The fail panel's quest label is filled by the same call as a win's.
    if (QuestManagerSq* series = QuestManagerSq::instance.get()) series->connectTexts(kPlayersLeft);
}
