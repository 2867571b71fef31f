#pragma once

#include <string_view>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "player/warned_once.h"
#include "village/random_quest_click.h"
#include "village/timer_miss.h"
#include "village/timer_win.h"
#include "village/trigger_pos_rand.h"

// The village's board of timed quests. It offers one quest kind at a time by showing its start marker; a
// start trigger starts it (the aggression bar freezes and the pursuers stand down), its task finishes it, and
// the board scores it, lowers the bar and offers the next kind. Seven kinds, 0 to 6, come in shuffled cycles;
// the countdown of a running quest is stopped when the quest finishes.
class QuestManager : public kz::Behaviour {
public:
    static inline kz::Ref<QuestManager> instance;
    static constexpr int kKinds = 7;
    // The shooting quest's clip.
    static constexpr int kTargetAmmo = 8;
    // Seconds of scaled time between the end of the grandfather's encounter and his trigger's return.
    static constexpr float kDedReturn = 3.0f;

    bool randomize = false;                          // scene-set: shuffle the program on the first frame
    std::vector<int> arrayDef{0, 1, 2, 3, 4, 5, 6};  // the kinds a new cycle shuffles
    std::vector<int> questProgram;                   // scene-set: the order kinds are offered in
    int index = 0;                                   // position in questProgram of the current quest
    int rand = 0;                                    // kind of the current quest
    std::vector<kz::Ref<kz::GameObject>> quests;     // scene-set, by kind: shown while that quest runs
    std::vector<kz::Ref<kz::GameObject>> waypoints;  // scene-set, by kind: the start marker of an offer
    std::vector<kz::Ref<kz::GameObject>>
        triggersMiss;                          // scene-set, by kind: shown and hidden with the marker
    kz::Ref<kz::GameObject> playerController;  // scene-set: hidden during quests started without control
    kz::Ref<kz::Animator> animWin;             // scene-set: plays "victory" at every finished quest
    kz::Ref<kz::GameObject> shvabra;           // kind 0: the mop and the floor dirt spots
    std::vector<kz::Ref<kz::GameObject>> gryaz;
    kz::Ref<TimerMiss> timeq1;  // the countdowns of kinds 0, 2, 4 and 6
    kz::Ref<TimerMiss> timeq3;
    kz::Ref<TimerMiss> timeq5;
    kz::Ref<TimerMiss> timeq6;
    kz::Ref<randomQuestClick> quest2Script;        // kind 1: chooses the tap quest and its countdown
    kz::Ref<triggerPosRand> randtrig;              // kind 3: moves its trigger to a random place
    kz::Ref<timerWin> timeQ4;                      // kind 3: wins by waiting
    kz::Ref<kz::GameObject> brush;                 // kind 4: the paintbrush
    std::vector<kz::Ref<kz::GameObject>> misheny;  // kind 5: the targets
    kz::Ref<kz::GameObject> shetka;                // kind 6: the rag and the wheel dirt spots
    std::vector<kz::Ref<kz::GameObject>> gryazgov;
    kz::Ref<kz::GameObject> dedovTrigger;  // shown again at the end of the grandfather's encounter

    void awake() override;
    void start() override;

    // Starts the offered quest; `iscont` 0 takes the player's control away for its length.
    void startQuest(int iscont);
    // The running quest is done: score, tidy up, offer the next kind, lower the bar. Once per quest.
    void finishQuest();
    // Offers the quest at `index`.
    void randomQuest();
    // The grandfather's encounter is over: his trigger comes back kDedReturn seconds later.
    void triggerDedActive();
    // Shuffles `num` in place (Fisher-Yates) and returns it.
    std::vector<int>& Mix(std::vector<int>& num);

    // Finishes the running quest `seconds` of scaled time from now, on the board itself, so hiding the
    // caller's panel does not lose it. A finish already pending is kept.
    void finishQuestAfter(float seconds);
    // Restarts the running quest's countdown from its starting time (the tap chain's next panel).
    void restartCountdown();
    bool questRunning() const { return running_; }

    // The board's finishQuest for a task component; a scene without a board gets a warning naming `caller`.
    static void finishFrom(const kz::Component& caller);

private:
    kz::Routine finishLater(float seconds);
    kz::Routine dedReturn();
    // Drops kinds outside 0..6 from a scene-set list, with a warning naming the field.
    void keepValidKinds(std::vector<int>& kinds, std::string_view field);
    // The entry for `kind` of a by-kind list, or null (with one warning) when the list is short.
    kz::GameObject* byKind(const std::vector<kz::Ref<kz::GameObject>>& list, int kind, int problem,
                           std::string_view field);
    void setUp(int kind);
    void tidyUp(int kind);
    void armTargets();
    void holdBar(bool running);

    bool running_ = false;
    kz::Ref<TimerMiss> countdown_;  // the running quest's countdown, if it has one
    kz::RoutineHandle pendingFinish_;
    kz::RoutineHandle dedReturn_;
    WarnedOnce warned_;
};
KZ_FIELDS(QuestManager, randomize, arrayDef, questProgram, index, rand, quests, waypoints, triggersMiss,
          playerController, animWin, shvabra, gryaz, timeq1, timeq3, timeq5, timeq6, quest2Script, randtrig,
          timeQ4, brush, misheny, shetka, gryazgov, dedovTrigger)
KZ_OPS(QuestManager, startQuest, finishQuest, randomQuest, triggerDedActive)
