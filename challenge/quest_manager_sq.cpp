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
#include "shell/reward_deal.h"

namespace {
constexpr int kMiddleLevel = 1;
// Three rolls in ten of [0, 10) are above 6: an interstitial between quests.
constexpr int kAdRollRange = 10;
constexpr int kAdRollAbove = 6;
constexpr const char* kHeartLossState = "play";

void setActive(const kz::Ref<kz::GameObject>& object, bool active) {
    if (kz::GameObject* go = object.get()) go->setActive(active);
}

void show(const kz::Ref<kz::TextGraphic>& label, int value) {
    if (kz::TextGraphic* text = label.get()) text->text = std::to_string(value);
}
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
    if (number >= 1 && number <= static_cast<int>(quests.size())) setActive(quests[number - 1], true);
}

void QuestManagerSq::drawHearts() {
    for (const auto& heart : hearts) setActive(heart, true);
    for (size_t i = 0; i < hearts.size(); ++i)
        if (static_cast<int>(i) >= HP) setActive(hearts[i], false);
}

void QuestManagerSq::chekHP() {
    if (HP > 0) {
        setActive(restartLvlButton, true);
    } else if (kz::Store::current().getInt(Keys::kCanReward, 1) == 1) {
        setActive(rewardButton, true);
        setActive(restartLvlButton, false);
    } else {
        setActive(loseButton, true);
        setActive(restartLvlButton, false);
        setActive(loseButtondop, false);
    }
}

void QuestManagerSq::connectTexts(int liv) {
    playersLive = liv;
    show(playersTextWin, playersLive);
    show(questTextWin, questIndex);
    show(questTextFall, questIndex);
}

void QuestManagerSq::connectTextsGover() {
    show(questTextFall, questIndex);
}

void QuestManagerSq::hpLose() {
    // Lives never go below none: a negative count would read as lives left elsewhere.
    HP = std::max(HP - 1, 0);
    kz::Store::current().setInt(Keys::kLives, HP);
    startRoutine(loseHeart());
}

kz::Routine QuestManagerSq::loseHeart() {
    chekHP();
    co_await kz::wait(kHeartDelay);
    if (kz::Animator* animator = anim.get()) animator->Play(kHeartLossState);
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
    for (const auto& quest : quests) setActive(quest, false);
    ++questIndex;
    activateQuest(questIndex);
    setActive(uiWin, false);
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
    ++HP;
    kz::Store& store = kz::Store::current();
    store.setInt(Keys::kLives, HP);
    setActive(restartLvlButton, true);
    setActive(rewardButton, false);
    store.setInt(Keys::kCanReward, 0);
    drawHearts();
}

void QuestManagerSq::loseGame() {
    setActive(diffGame, true);
    kz::Store::current().setInt(Keys::kDifficulty, kMiddleLevel);
    if (static_cast<int>(slToggle.size()) > kMiddleLevel && slToggle[kMiddleLevel])
        slToggle[kMiddleLevel]->setIsOn(true);
    else
        kz::Log::warning("series", "\"" + kz::World::pathOf(gameObject()) +
                                       "\": QuestManagerSq.slToggle has no toggle for level 1");
}

void QuestManagerSq::changeSL() {
    DifficultyToggles::storeLevel(slToggle);
}

void QuestManagerSq::startLoseGame() {
    InitDeal::showAtMoment();
    Keys::resetSeries();
    kz::SceneManager::ReloadActiveScene();
}
