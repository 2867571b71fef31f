/*
 * Picks one index at random and uses it across the parallel lists, after hiding every tap quest
 * and calling obnull() on every tap task that is set. checkFields() reports lists of unequal
 * length, yet questStart() still checks the index against the panel and countdown lists before
 * using it.
 */
#include "village/random_quest_click.h"

#include <string>

#include "platform/core/random.h"
#include "scene/object_list.h"

void randomQuestClick::checkFields(const randomQuestClick& chooser, kz::LoadContext& ctx) {
    const size_t count = chooser.qclick.size();
    const auto sameLength = [&](size_t length, const char* field) {
        if (length != count)
            ctx.fieldError(field, "must list as many entries as qclick (" + std::to_string(count) +
                                      "), got " + std::to_string(length));
    };
    sameLength(chooser.cliclpanel.size(), "cliclpanel");
    sameLength(chooser.timers.size(), "timers");
    sameLength(chooser.taptapScripts.size(), "taptapScripts");
}

void randomQuestClick::questStart() {
    setAllActive(qclick, false);
    for (const kz::Ref<taptapScript>& task : taptapScripts)
        if (taptapScript* tap = task.get()) tap->obnull();
    // Cleared before the early return, so that an empty list or a pick without a countdown does
    // not leave startedTimer() giving the previous one.
    started_ = {};
    if (qclick.empty())
        return warned_.warn(*this, 0, "randomQuestClick.qclick is empty: no tap quest to show");
    // The upper bound is excluded, so four quests give 0 to 3.
    const size_t chosen = static_cast<size_t>(kz::Random::Range(0, static_cast<int>(qclick.size())));
    if (kz::GameObject* quest = qclick[chosen].get()) quest->setActive(true);
    if (chosen < cliclpanel.size())
        if (kz::GameObject* panel = cliclpanel[chosen].get()) panel->setActive(true);
    if (chosen < timers.size()) started_ = timers[chosen];
    if (TimerMiss* timer = started_.get())
        timer->timeStart();
    else
        warned_.warn(*this, 1,
                     "randomQuestClick.timers has no countdown for tap quest " + std::to_string(chosen));
}
