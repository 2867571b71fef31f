/*
 * Finishes the quest once a restartable wait has run out.
 */
#include "village/timer_win.h"

#include <algorithm>
#include <string>

#include "village/quest_manager.h"

void timerWin::checkFields(const timerWin& timer, kz::LoadContext& ctx) {
    if (timer.time < 0.0f) ctx.fieldError("time", "must be 0 or more, got " + std::to_string(timer.time));
}

void timerWin::startTimer() {
    if (wait_) stopRoutine(wait_);
    wait_ = startRoutine(waitAndWin());
}

kz::Routine timerWin::waitAndWin() {
    co_await kz::wait(std::max(time, 0.0f));
    // Cleared first, so a startTimer() reached from the finish does not stop this routine while it
    // runs.
    wait_ = {};
    QuestManager::finishFrom(*this);
}
