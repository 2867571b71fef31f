#include "challenge/quest_manager_sq.h"

#include <algorithm>
#include <string>

#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "shell/difficulty_toggles.h"
#include "shell/init_deal.h"
#include "shell/keys.h"
#include "shell/panel_helpers.h"
#include "shell/reward_deal.h"

namespace {
// Three rolls in ten of [0, 10) are above 6: an interstitial between quests.
constexpr int kAdRollRange = 10;
constexpr int kAdRollAbove = 6;
constexpr const char* kHeartLossState = "play";

}  // namespace

void QuestManagerSq::awake() {
    instance = this;
    RewardDeal::seriesLifeGranted.add(this, &QuestManagerSq::rewardHP);
}

void QuestManagerSq::onDestroy() {
    RewardDeal::seriesLifeGranted.remove(this, &QuestManagerSq::rewardHP);
}

void QuestManagerSq::start() {
    kz::Store& store = kz::Store::current();
    HP = store.getInt(Keys::kLives, Keys::kFullLives);
    playersLive = kPlayersAtStart;
    questIndex = store.getInt(Keys::kQuest, Keys::kFirstQuest);
    // A number no quest carries (an older build had more, or the store was edited) starts the series over
    // rather than leaving the scene without a game.
    if (questIndex < 1 || questIndex > static_cast<int>(quests.size())) {
        kz::Log::warning("series", "\"" + kz::World::pathOf(gameObject()) + "\": stored quest " +
                                       std::to_string(questIndex) + " is not in QuestManagerSq.quests (" +
                                       std::to_string(quests.size()) + "); starting at quest 1");
        questIndex = Keys::kFirstQuest;
        store.setInt(Keys::kQuest, questIndex);
    }
    activateQuest(questIndex);
    drawHearts();
    chekHP();
}

void QuestManagerSq::activateQuest(int number) {
    if (number >= 1 && number <= static_cast<int>(quests.size())) setShown(quests[number - 1], true);
}

void QuestManagerSq::drawHearts() {
    ::drawHearts(hearts, HP);
}

void QuestManagerSq::chekHP() {
    const bool livesLeft = HP > 0;
    const bool videoLeft = !livesLeft && kz::Store::current().getInt(Keys::kCanReward, 1) == 1;
    setShown(restartLvlButton, livesLeft);
    setShown(loseButtondop, livesLeft);
    setShown(rewardButton, videoLeft);
    setShown(rewardHint, videoLeft);
    // A video can be skipped, fail or never load: without lives the panel must still lead somewhere.
    setShown(loseButton, !livesLeft);
    setShown(loseHint, !livesLeft && !videoLeft);
}

void QuestManagerSq::connectTexts(int liv) {
    playersLive = liv;
    showNumber(playersTextWin, playersLive);
    showNumber(questTextWin, questIndex);
    showNumber(questTextFall, questIndex);
}

void QuestManagerSq::connectTextsGover() {
    showNumber(questTextFall, questIndex);
}

void QuestManagerSq::hpLose() {
    // Lives never go below none: a negative count would read as lives left elsewhere.
    HP = std::max(HP - 1, 0);
    kz::Store::current().setInt(Keys::kLives, HP);
    // Every quest's loss comes through here, so the flash is wired once for all of them.
    if (HitFlash* flash = hitFlash.get())
        flash->flash();
    else
        kz::Log::warning("series",
                         "\"" + kz::World::pathOf(gameObject()) + "\": QuestManagerSq.hitFlash is not set");
    startRoutine(loseHeart());
}

kz::Routine QuestManagerSq::loseHeart() {
    chekHP();
    co_await kz::wait(kHeartDelay);
    if (kz::Animator* animator = anim.get()) animator->Restart(kHeartLossState);
    drawHearts();
}

void QuestManagerSq::nextQuest() {
    // The last quest is left through the series' end trigger, never by the next button.
    if (questIndex >= static_cast<int>(quests.size())) {
        kz::Log::warning("series", "\"" + kz::World::pathOf(gameObject()) + "\": no quest after quest " +
                                       std::to_string(questIndex));
        return;
    }
    if (kz::Random::Range(0, kAdRollRange) > kAdRollAbove) InitDeal::showAtMoment();
    for (const auto& quest : quests) setShown(quest, false);
    ++questIndex;
    activateQuest(questIndex);
    setShown(uiWin, false);
    kz::Store& store = kz::Store::current();
    store.setInt(Keys::kQuest, questIndex);
    if (store.getInt(Keys::kMaxQuest, Keys::kFirstQuest) < questIndex)
        store.setInt(Keys::kMaxQuest, questIndex);
}

void QuestManagerSq::restartQuest() {
    startRoutine(restart());
}

kz::Routine QuestManagerSq::restart() {
    co_await kz::wait(kRestartDelay);
    kz::SceneManager::ReloadActiveScene();
    InitDeal::showAtMoment();
}

void QuestManagerSq::rewardHP() {
    grantVideoLife(HP, restartLvlButton, rewardButton);
    chekHP();
    drawHearts();
}

void QuestManagerSq::loseGame() {
    setShown(diffGame, true);
    kz::Store::current().setInt(Keys::kDifficulty, DifficultyToggles::kMiddleLevel);
    DifficultyToggles::switchToMiddle(slToggle, gameObject(), "QuestManagerSq.slToggle");
}

void QuestManagerSq::changeSL() {
    DifficultyToggles::storeLevel(slToggle);
}

void QuestManagerSq::startLoseGame() {
    InitDeal::showAtMoment();
    Keys::resetSeries();
    kz::SceneManager::ReloadActiveScene();
}
