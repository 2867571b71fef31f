#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"
#include "village/taptap_script.h"
#include "village/timer_miss.h"

// Chooses one of several tap quests at random: shows it and its panel and starts its countdown. The four
// lists go by the same index.
class randomQuestClick : public kz::Behaviour {
public:
    std::vector<kz::Ref<kz::GameObject>> qclick;       // scene-set: the tap quests
    std::vector<kz::Ref<kz::GameObject>> cliclpanel;   // scene-set: their panels
    std::vector<kz::Ref<TimerMiss>> timers;            // scene-set: their countdowns
    std::vector<kz::Ref<taptapScript>> taptapScripts;  // scene-set: their first tap tasks

    static void checkFields(const randomQuestClick& chooser, kz::LoadContext& ctx);

    void questStart();
    // The countdown the last questStart() started; empty before the first.
    const kz::Ref<TimerMiss>& startedTimer() const { return started_; }

private:
    kz::Ref<TimerMiss> started_;
    WarnedOnce warned_;
};
KZ_FIELDS(randomQuestClick, qclick, cliclpanel, timers, taptapScripts)
KZ_VALIDATE(randomQuestClick, randomQuestClick::checkFields)
KZ_OPS(randomQuestClick, questStart)
