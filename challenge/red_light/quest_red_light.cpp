#include "challenge/red_light/quest_red_light.h"

#include <array>
#include <string>

#include "challenge/quest_manager_sq.h"
#include "challenge/red_light/move_pie.h"
#include "challenge/timer_game.h"
#include "platform/assets/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "shell/keys.h"
#include "shell/panel_helpers.h"

namespace {

constexpr const char* kLookParameter = "look";

// Green-light seconds by difficulty 0, 1, 2; other levels keep the scene's range.
constexpr std::array<kz::Vector2, 3> kGreenTime = {kz::Vector2{4.0f, 8.0f}, kz::Vector2{2.0f, 6.0f},
                                                   kz::Vector2{2.0f, 4.0f}};

}  // namespace

void QuestRedLight::awake() {
    instance = this;
}

void QuestRedLight::start() {
    sl = kz::Store::current().getInt(Keys::kDifficulty, 0);
    if (sl >= 0 && sl < static_cast<int>(kGreenTime.size())) randTime = kGreenTime[static_cast<size_t>(sl)];

    // A scene missing a part would run a race nobody can lose or win; say which part.
    const std::string who = "\"" + kz::World::pathOf(gameObject()) + "\": QuestRedLight.";
    if (!controller) kz::Log::error("red light", who + "controller is not set");
    if (!spawnPoint) kz::Log::error("red light", who + "spawnPoint is not set");
    if (!pieTemplate || !pieTemplate->getComponent<MovePie>())
        kz::Log::error("red light", who + "pieTemplate is not set or has no MovePie");

    mobs.clear();
    for (MobAI_Quest1* mob : gameObject().world().findObjectsOfType<MobAI_Quest1>()) mobs.emplace_back(mob);
    showNumber(playerText, playerLive);
    cycle_ = startRoutine(dollCycle());
}

void QuestRedLight::update() {
    // Between the doll's first look and its turning away the first step the player takes is fatal.
    if (playerMoving() && islook && !playerFinished) {
        deathPl();
        islook = false;
    }
}

kz::Routine QuestRedLight::dollCycle() {
    moveMobs();
    co_await kz::wait(kz::Random::Range(randTime.x, randTime.y));
    turnDoll(true);
    co_await kz::wait(kTurnTime);
    // The doll has just finished turning: a held move input is seen even before it starts watching.
    if (playerMoving() && !playerFinished) deathPl();
    islook = true;
    for (size_t i = 0; i < mobs.size(); ++i) {
        MobAI_Quest1* mob = mobs[i].get();
        if (!mob) continue;
        if (kz::Random::Range(0, 100) < kCatchRoll) {
            mob->isMove = false;
            continue;
        }
        mob->isMove = true;
        if (!timeOver()) co_await kz::wait(kCatchDelay);
        shoot(i);
    }
    co_await kz::wait(kLookTime);
    islook = false;
    turnDoll(false);
    if (!timeOver()) cycle_ = startRoutine(dollCycle());
}

void QuestRedLight::killAllmob() {
    stopRoutine(cycle_);
    startRoutine(killAll());
}

kz::Routine QuestRedLight::killAll() {
    // The doll turns for good (a doll already looking does not scream again).
    if (!dollLooking()) turnDoll(true);
    islook = true;
    if (!playerFinished) deathPl();
    for (size_t i = 0; i < mobs.size(); ++i) {
        if (MobAI_Quest1* mob = mobs[i].get()) mob->isMove = true;
        co_await kz::wait(kKillAllCadence);
        shoot(i);
    }
    if (playerFinished) {
        setShown(uiGameFinish, true);
        if (QuestManagerSq* series = QuestManagerSq::instance.get()) series->connectTexts(playerLive);
    }
}

void QuestRedLight::gameFinish() {
    // A player already shot is down, whatever the pie's flight time lets them reach.
    if (deathPlayer) return;
    playerFinished = true;
    setShown(uiGG, false);
    setShown(pred, true);
    if (QuestManagerSq* series = QuestManagerSq::instance.get()) series->connectTextsGover();
}

void QuestRedLight::deathPl() {
    // One pie and one fail panel per player, however often the doll sees them afterwards.
    if (deathPlayer) return;
    deathPlayer = true;
    if (MovePie* pie = throwPie()) pie->isPlayer = true;
    // The fail panel names the quest it was lost at.
    if (QuestManagerSq* series = QuestManagerSq::instance.get()) series->connectTextsGover();
    startRoutine(showGameOver());
}

kz::Routine QuestRedLight::showGameOver() {
    co_await kz::wait(kGameOverDelay);
    setShown(uiGameOver, true);
}

void QuestRedLight::moveMobs() {
    for (const auto& mob : mobs)
        if (mob) mob->isMove = true;
}

void QuestRedLight::shoot(size_t index) {
    // Bots over the line are safe, and a fallen bot is not shot twice.
    MobAI_Quest1* mob = mobs[index].get();
    if (!mob || mob->isFinish || mob->isDeath) return;
    mob->isDeath = true;
    if (MovePie* pie = throwPie()) pie->index = static_cast<int>(index);
    --playerLive;
    showNumber(playerText, playerLive);
}

MovePie* QuestRedLight::throwPie() const {
    const MovePie* prototype = pieTemplate ? pieTemplate->getComponent<MovePie>() : nullptr;
    if (!prototype) return nullptr;
    const kz::Transform& from = spawnPoint ? *spawnPoint : transform();
    return kz::Instantiate(prototype, from.position(), from.rotation());
}

void QuestRedLight::turnDoll(bool look) {
    if (look) {
        if (kz::Animator* doll = kuzdraAnim.get()) doll->SetBool(kLookParameter, true);
        if (kz::AudioSource* song = music.get()) song->Pause();
        if (kz::AudioSource* scream = screamSound.get()) scream->Play();
        return;
    }
    // The song goes on where the doll stopped it.
    if (kz::AudioSource* song = music.get()) {
        song->UnPause();
        if (!song->isPlaying()) song->Play();
    }
    if (kz::Animator* doll = kuzdraAnim.get()) doll->SetBool(kLookParameter, false);
}

bool QuestRedLight::dollLooking() const {
    const kz::Animator* doll = kuzdraAnim.get();
    return doll && doll->GetBool(kLookParameter);
}

bool QuestRedLight::playerMoving() const {
    const ThirdPersonController* player = controller.get();
    return player && player->isMove;
}

bool QuestRedLight::timeOver() const {
    const timerGame* timer = timerGame::instance.get();
    return timer && timer->timerOver;
}
