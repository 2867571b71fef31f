/*
 * Turns taps into counts through a bar that the decay() routine keeps lowering. A tap that lifts
 * the bar past kFull counts, and reaching the target hands over to the next panel or ends the
 * chain. obnull() readies a panel for another run; without it movedOn_ would block a second
 * handover.
 */
#include "village/taptap_script.h"

#include "shell/panel_helpers.h"
#include "village/quest_manager.h"
#include "village/quest_pieces.h"

void taptapScript::onEnable() {
    // Only a drain asked for while hidden starts here, so showing the panel again adds no second
    // loop.
    if (!decayDue_) return;
    decayDue_ = false;
    decay_ = startRoutine(decay());
}

void taptapScript::obnull() {
    count = 0;
    movedOn_ = false;
    showNumber(txt_count, count);
    startFroggy();
}

void taptapScript::startFroggy() {
    if (decay_) stopRoutine(decay_);
    decay_ = {};
    // A routine cannot run on a hidden panel; onEnable starts it once the panel shows.
    decayDue_ = !gameObject().activeInHierarchy();
    if (!decayDue_) decay_ = startRoutine(decay());
}

kz::Routine taptapScript::decay() {
    while (true) {
        co_await kz::wait(kDecayStep);
        if (kz::Image* bar = img_bar.get()) bar->setFillAmount(bar->fillAmount() - barMinus);
    }
}

void taptapScript::clickZombie() {
    kz::Image* bar = img_bar.get();
    if (!bar) return warned_.warn(*this, 0, "taptapScript.img_bar is not set");
    bar->setFillAmount(bar->fillAmount() + barPlus);
    // With the bar at 0.9 and barPlus at 0.1 the tap counts and the bar falls to 0.05; a fill of
    // exactly kFull does not count.
    if (bar->fillAmount() <= kFull) return;
    playOwnSound(*this);
    ++count;
    showNumber(txt_count, count);
    // Taps past the target still count and play, but the chain moves on once per reset.
    if (!movedOn_ && targetReached(count, count_targ)) moveOn();
    bar->setFillAmount(kAfterCount);
    if (kz::Animator* anim = animDrug.get()) anim->SetTrigger("push");
}

void taptapScript::moveOn() {
    movedOn_ = true;
    if (isfinish) {
        setShown(tapPanelFinish, false);
        if (QuestManager* board = QuestManager::instance.get())
            board->finishQuestAfter(kFinishDelay);
        else
            warned_.warn(*this, 1, "the tap chain ended but the scene has no QuestManager");
        return;
    }
    setShown(currentQuest, false);
    // The next panel starts from nothing, also on the quest's second run.
    if (kz::GameObject* next = nextQuest.get()) {
        // Shown before its reset, so obnull() can start the drain directly when the panel's
        // parents are active too.
        next->setActive(true);
        if (taptapScript* nextTask = next->getComponentInChildren<taptapScript>(true)) nextTask->obnull();
    }
    if (QuestManager* board = QuestManager::instance.get()) board->restartCountdown();
}
