/*
 * Drives the cycle of offer, run and finish for the village quests. randomQuest reads the kind at
 * index and shows its marker, startQuest hides the markers and sets the kind up, and finishQuest
 * cleans up, advances index and calls randomQuest again. running_ separates the two phases, so a
 * second start or a stray finish is ignored. countdown_ holds the running quest's timer, if any,
 * and pendingFinish_ a delayed finish. Other components reach the board through instance, set in
 * awake.
 */
#include "village/quest_manager.h"

#include <numeric>
#include <string>
#include <utility>

#include "platform/core/random.h"
#include "player/player_warning.h"
#include "player/shooting_script.h"
#include "scene/object_list.h"
#include "shell/panel_helpers.h"
#include "village/game_controller.h"
#include "village/grass_manager.h"
#include "village/kolesa_schet.h"
#include "village/quest1_poly.h"
#include "village/quest_pieces.h"
#include "village/schet_kills.h"

namespace {

// Problems logged once each (WarnedOnce bits).
enum Problem {
    kNoController,
    kShortQuests,
    kShortWaypoints,
    kShortTriggersMiss,
    kNoCountdown,
    kNoChooser,
    kNoMover,
    kNoWinTimer,
    kNoFloorCounter,
    kNoGrassCounter,
    kNoShootCounter,
    kNoWheelCounter,
    kNoGun,
    kStartWhileRunning,
    kFinishWhileIdle,
    kBadIndex,
};

bool validKind(int kind) {
    return kind >= 0 && kind < QuestManager::kKinds;
}

}  // namespace

void QuestManager::awake() {
    instance = this;
}

void QuestManager::start() {
    keepValidKinds(arrayDef, "arrayDef");
    // Covers a list left empty by the scene or by the filter above. Without kinds here, Mix would
    // return an empty program and randomQuest would index into nothing.
    if (arrayDef.empty()) {
        arrayDef.resize(kKinds);
        std::iota(arrayDef.begin(), arrayDef.end(), 0);
    }
    keepValidKinds(questProgram, "questProgram");
    // Mix shuffles arrayDef itself and the assignment copies the result, so later changes to one
    // list do not touch the other.
    if (randomize) questProgram = Mix(arrayDef);
    randomQuest();
}

void QuestManager::keepValidKinds(std::vector<int>& kinds, std::string_view field) {
    const size_t dropped = std::erase_if(kinds, [](int kind) { return !validKind(kind); });
    if (dropped > 0)
        playerWarning(*this, "QuestManager." + std::string(field) + " holds " + std::to_string(dropped) +
                                 " kind(s) outside 0.." + std::to_string(kKinds - 1) + "; they are skipped");
}

std::vector<int>& QuestManager::Mix(std::vector<int>& num) {
    const int length = static_cast<int>(num.size());
    // Each step settles position i with an entry picked from i onward, so settled entries are not
    // moved again and no kind is lost or doubled.
    for (int i = 0; i < length; ++i)
        std::swap(num[static_cast<size_t>(i)], num[static_cast<size_t>(kz::Random::Range(i, length))]);
    return num;
}

void QuestManager::randomQuest() {
    // Called from a scene binding before the first frame, or after index was set from outside.
    if (questProgram.empty()) questProgram = Mix(arrayDef);
    if (index < 0 || index >= static_cast<int>(questProgram.size())) {
        warned_.warn(
            *this, kBadIndex,
            "QuestManager.index " + std::to_string(index) + " is outside questProgram; starting at 0");
        index = 0;
    }
    rand = questProgram[static_cast<size_t>(index)];
    setShown(byKind(waypoints, rand, kShortWaypoints, "waypoints"), true);
    setShown(byKind(triggersMiss, rand, kShortTriggersMiss, "triggersMiss"), true);
    // Only kind 3 has a trigger to be moved before it is offered.
    if (rand != 3) return;
    if (triggerPosRand* mover = randtrig.get())
        mover->randompod();
    else
        warned_.warn(*this, kNoMover,
                     "QuestManager.randtrig is not set: the waiting quest stays where it is");
}

void QuestManager::startQuest(int iscont) {
    if (running_) return warned_.warn(*this, kStartWhileRunning, "startQuest while a quest runs is ignored");
    running_ = true;
    holdBar(true);
    // Hides every marker, not just the current kind's, so no other offer can stay visible during
    // the quest.
    setAllActive(waypoints, false);
    setAllActive(triggersMiss, false);
    setShown(byKind(quests, rand, kShortQuests, "quests"), true);
    setUp(rand);
    if (iscont == 0) setShown(playerController, false);
}

void QuestManager::setUp(int kind) {
    // Cleared first because kinds 3 and 5 return without setting one; a timer left from an earlier
    // quest would otherwise be stopped or restarted in their name.
    countdown_ = {};
    switch (kind) {
        case 0:
            setShown(shvabra, true);
            armPieces(gryaz);
            countdown_ = timeq1;
            break;
        case 1:
            if (randomQuestClick* chooser = quest2Script.get()) {
                chooser->questStart();
                // The chooser has started the tap quest's countdown already.
                countdown_ = chooser->startedTimer();
                return;
            }
            warned_.warn(*this, kNoChooser, "QuestManager.quest2Script is not set: the tap quest cannot run");
            return;
        case 2:
            countdown_ = timeq3;
            break;
        case 3:
            if (timerWin* wait = timeQ4.get())
                wait->startTimer();
            else
                warned_.warn(*this, kNoWinTimer,
                             "QuestManager.timeQ4 is not set: the waiting quest cannot end");
            return;
        case 4:
            setShown(brush, true);
            if (GrassManager* grass = GrassManager::instance.get())
                grass->questStart();
            else
                warned_.warn(*this, kNoGrassCounter,
                             "the scene has no GrassManager: the grass quest cannot end");
            countdown_ = timeq5;
            break;
        case 5:
            armTargets();
            return;
        case 6:
            setShown(shetka, true);
            armPieces(gryazgov);
            countdown_ = timeq6;
            break;
        default:
            return;
    }
    // Shared start for kinds 0, 2, 4 and 6, whose cases only choose the timer. The other kinds
    // have returned by now.
    if (TimerMiss* timer = countdown_.get())
        timer->timeStart();
    else
        warned_.warn(*this, kNoCountdown, "quest kind " + std::to_string(kind) + " has no countdown set");
}

// Prepares the shooting quest: each target is put back to idle with its box collider on, then the
// kill counter and the gun are readied. Empty entries and targets without an animator are
// tolerated. The gun comes last, so a scene without one still has its targets and counter set.
void QuestManager::armTargets() {
    for (const kz::Ref<kz::GameObject>& ref : misheny) {
        kz::GameObject* target = ref.get();
        if (!target) continue;
        if (kz::Animator* anim = target->getComponent<kz::Animator>()) anim->Play("idle");
        setBoxCollider(*target, true);
    }
    if (SchetKills* kills = SchetKills::instance.get())
        kills->obnullKill();
    else
        warned_.warn(*this, kNoShootCounter, "the scene has no SchetKills: the shooting quest cannot end");
    ShootingScript* gun = ShootingScript::instance.get();
    if (!gun)
        return warned_.warn(*this, kNoGun, "the scene has no ShootingScript: the targets cannot be shot");
    gun->ammo = kTargetAmmo;
    if (kz::Text* label = gun->ammo_text.get()) label->text = std::to_string(kTargetAmmo);
    gun->shoot = true;
}

void QuestManager::finishQuest() {
    if (!running_)
        return warned_.warn(*this, kFinishWhileIdle, "finishQuest with no quest running is ignored");
    // Cleared before anything else, so a call back into finishQuest from the steps below is
    // ignored and the quest is scored once.
    running_ = false;
    // An immediate finish cancels a delayed one; left alive, the delayed one could end the next
    // quest too early. The exchange empties the handle so that finishQuestAfter works again.
    if (pendingFinish_) stopRoutine(std::exchange(pendingFinish_, {}));
    if (TimerMiss* timer = countdown_.get()) timer->timeStop();
    countdown_ = {};

    const int kind = rand;
    holdBar(false);
    if (GameController* controller = GameController::instance.get()) controller->addScore();
    // Only these kinds have a tool to hide and a counter to clear. Kind 5 is reset when it starts,
    // in armTargets.
    if (kind == 0 || kind == 4 || kind == 6) tidyUp(kind);
    setShown(byKind(quests, kind, kShortQuests, "quests"), false);
    setShown(playerController, true);
    if (kz::Animator* anim = animWin.get()) anim->Play("victory");

    ++index;
    // The end of the program starts a new cycle: with seven entries, index 6 becomes 7, wraps to 0
    // and a fresh shuffle of arrayDef replaces the program. This happens even with randomize off,
    // so a scene-set order lasts for one cycle.
    if (index >= static_cast<int>(questProgram.size())) {
        index = 0;
        questProgram = Mix(arrayDef);
    }
    randomQuest();
    if (GameController* controller = GameController::instance.get())
        controller->agressiveMINUS(index == 0 ? 0 : 1);
}

void QuestManager::tidyUp(int kind) {
    if (kind == 0) {
        setShown(shvabra, false);
        if (Quest1Poly* floor = Quest1Poly::instance.get())
            floor->clearStat();
        else
            warned_.warn(*this, kNoFloorCounter, "the scene has no Quest1Poly: the floor quest cannot end");
    } else if (kind == 4) {
        setShown(brush, false);
        // No warning for a missing GrassManager here, since setUp has already given it when the
        // quest started.
        if (GrassManager* grass = GrassManager::instance.get()) grass->cleanQuest();
    } else if (kind == 6) {
        setShown(shetka, false);
        if (kolesaSchet* wheels = kolesaSchet::instance.get())
            wheels->clearStat();
        else
            warned_.warn(*this, kNoWheelCounter, "the scene has no kolesaSchet: the wheel quest cannot end");
    }
}

void QuestManager::finishQuestAfter(float seconds) {
    if (!running_ || pendingFinish_) return;
    pendingFinish_ = startRoutine(finishLater(seconds));
}

kz::Routine QuestManager::finishLater(float seconds) {
    co_await kz::wait(seconds);
    // Emptied before finishQuest, which would otherwise stop the very routine it is being called
    // from.
    pendingFinish_ = {};
    finishQuest();
}

void QuestManager::restartCountdown() {
    // Does nothing for a quest without a countdown, such as kinds 3 and 5, or when no quest runs.
    if (TimerMiss* timer = countdown_.get()) timer->timeStart();
}

void QuestManager::triggerDedActive() {
    // A repeated call starts the delay over: called at 0 and again at 2 seconds, the trigger
    // returns at 5, not at 3.
    if (dedReturn_) stopRoutine(dedReturn_);
    dedReturn_ = startRoutine(dedReturn());
}

kz::Routine QuestManager::dedReturn() {
    co_await kz::wait(kDedReturn);
    dedReturn_ = {};
    setShown(dedovTrigger, true);
    // The grandfather's encounter holds the bar as a trigger's quest, not as one of the board's.
    if (GameController* controller = GameController::instance.get()) controller->questProcess = false;
}

void QuestManager::finishFrom(const kz::Component& caller) {
    if (QuestManager* board = instance.get())
        board->finishQuest();
    else
        playerWarning(caller, "the task is done but the scene has no QuestManager");
}

kz::GameObject* QuestManager::byKind(const std::vector<kz::Ref<kz::GameObject>>& list, int kind, int problem,
                                     std::string_view field) {
    // Only a list too short for the kind is warned about; an empty entry within range comes back
    // as null silently.
    if (kind >= 0 && kind < static_cast<int>(list.size())) return list[static_cast<size_t>(kind)].get();
    warned_.warn(
        *this, problem,
        "QuestManager." + std::string(field) + " has no entry for quest kind " + std::to_string(kind));
    return nullptr;
}

void QuestManager::holdBar(bool running) {
    GameController* controller = GameController::instance.get();
    if (!controller) return warned_.warn(*this, kNoController, "the scene has no GameController");
    // The board's own hold, which a calm zone's release cannot clear.
    if (running)
        controller->questStarted();
    else
        controller->questEnded();
}
