#include "shell/hp_menu_manag.h"

#include <string>

#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "shell/difficulty_toggles.h"
#include "shell/init_deal.h"
#include "shell/keys.h"

namespace {
constexpr int kMiddleLevel = 1;

void setActive(const kz::Ref<kz::GameObject>& object, bool active) {
    if (kz::GameObject* go = object.get()) go->setActive(active);
}

void show(const kz::Ref<kz::TextGraphic>& label, int value) {
    if (kz::TextGraphic* text = label.get()) text->text = std::to_string(value);
}
}  // namespace

void HPmenuManag::awake() {
    instance = this;
}

void HPmenuManag::start() {
    const kz::Store& store = kz::Store::current();
    HP = store.getInt(Keys::kLives, Keys::kFullLives);
    drawHearts();
    if (HP == 0) {
        setActive(rewardButton, store.getInt(Keys::kCanReward, 1) == 1);
        setActive(restartLvlButton, false);
    } else {
        setActive(restartLvlButton, true);
    }
    show(txtENDrec0, store.getInt(Keys::completions(0), 0));
    show(txtENDrec1, store.getInt(Keys::completions(1), 0));
    show(txtENDrec2, store.getInt(Keys::completions(2), 0));
    show(txtMAXquest, store.getInt(Keys::kMaxQuest, Keys::kFirstQuest));
}

void HPmenuManag::drawHearts() {
    for (const auto& heart : hearts) setActive(heart, true);
    for (size_t i = 0; i < hearts.size(); ++i)
        if (static_cast<int>(i) >= HP) setActive(hearts[i], false);
}

void HPmenuManag::playGame() {
    startRoutine(play());
}

kz::Routine HPmenuManag::play() {
    co_await kz::wait(kPlayDelay);
    kz::Store& store = kz::Store::current();
    if (store.getInt(Keys::kQuest, Keys::kFirstQuest) == Keys::kFirstQuest &&
        store.getInt(Keys::kNewSeries, 1) == 1) {
        setActive(diffPanel, true);
        if (static_cast<int>(slToggle.size()) > kMiddleLevel && slToggle[kMiddleLevel])
            slToggle[kMiddleLevel]->setIsOn(true);
        else
            kz::Log::warning("menu", "\"" + kz::World::pathOf(gameObject()) +
                                         "\": HPmenuManag.slToggle has no toggle for level 1");
        store.setInt(Keys::kDifficulty, kMiddleLevel);
        store.setInt(Keys::kNewSeries, 0);
    } else {
        kz::SceneManager::LoadScene(SceneIndex::kSeries);
    }
    InitDeal::showAtMoment();
}

void HPmenuManag::changeSL() {
    DifficultyToggles::storeLevel(slToggle);
}

void HPmenuManag::StartGameNew() {
    kz::SceneManager::LoadScene(SceneIndex::kNewSeries);
    InitDeal::showAtMoment();
}

void HPmenuManag::loseGame() {
    InitDeal::showAtMoment();
    Keys::resetSeries();
    kz::SceneManager::ReloadActiveScene();
}

void HPmenuManag::rewardHP() {
    ++HP;
    kz::Store& store = kz::Store::current();
    store.setInt(Keys::kLives, HP);
    setActive(restartLvlButton, true);
    setActive(rewardButton, false);
    store.setInt(Keys::kCanReward, 0);
    drawHearts();
}
