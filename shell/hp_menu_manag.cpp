/*
 * Draws the lives menu from the store at the start and carries out its buttons. playGame() leads
 * either to the difficulty panel, on a fresh series, or straight to the series scene. From the
 * panel, changeSL() stores the toggle that is on and StartGameNew() loads the new series. The menu
 * works on its own copy of the lives in HP, which start() reads and the hearts are drawn from.
 */
#include "shell/hp_menu_manag.h"

#include <string>

#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "shell/difficulty_toggles.h"
#include "shell/init_deal.h"
#include "shell/keys.h"
#include "shell/panel_helpers.h"

void HPmenuManag::awake() {
    instance = this;
}

void HPmenuManag::start() {
    const kz::Store& store = kz::Store::current();
    HP = store.getInt(Keys::kLives, Keys::kFullLives);
    drawHearts();
    // Without lives the video button shows only while kCanReward is 1, which is also its value
    // when nothing was stored.
    if (HP == 0) {
        setShown(rewardButton, store.getInt(Keys::kCanReward, 1) == 1);
        setShown(restartLvlButton, false);
    } else {
        // rewardButton is not touched on this path, so it stays as the scene has it.
        setShown(restartLvlButton, true);
    }
    // On a fresh series giving up would change nothing. Lives can be lost with the keys still fresh (the
    // quick start skips the difficulty panel), and then giving up may be the only way on.
    setShown(loseButton, !Keys::seriesIsFresh() || HP < Keys::kFullLives);
    showNumber(txtENDrec0, store.getInt(Keys::completions(0), 0));
    showNumber(txtENDrec1, store.getInt(Keys::completions(1), 0));
    showNumber(txtENDrec2, store.getInt(Keys::completions(2), 0));
    showNumber(txtMAXquest, store.getInt(Keys::kMaxQuest, Keys::kFirstQuest));
}

void HPmenuManag::drawHearts() {
    ::drawHearts(hearts, HP);
}

void HPmenuManag::playGame() {
    startRoutine(play());
}

kz::Routine HPmenuManag::play() {
    co_await kz::wait(kPlayDelay);
    kz::Store& store = kz::Store::current();
    if (Keys::seriesIsFresh()) {
        setShown(diffPanel, true);
        DifficultyToggles::switchToMiddle(slToggle, gameObject(), "HPmenuManag.slToggle");
        // Stored at once, so a player who starts without touching a toggle still plays at level 1.
        store.setInt(Keys::kDifficulty, DifficultyToggles::kMiddleLevel);
        store.setInt(Keys::kNewSeries, 0);
    } else {
        kz::SceneManager::LoadScene(SceneNames::kSeries);
    }
    InitDeal::showAtMoment();
}

void HPmenuManag::changeSL() {
    DifficultyToggles::storeLevel(slToggle);
}

void HPmenuManag::StartGameNew() {
    kz::SceneManager::LoadScene(SceneNames::kNewSeries);
    InitDeal::showAtMoment();
}

void HPmenuManag::loseGame() {
    InitDeal::showAtMoment();
    // The reset comes before the reload because start() reads the lives and records from the store
    // again.
    Keys::resetSeries();
    kz::SceneManager::ReloadActiveScene();
}

void HPmenuManag::rewardHP() {
    grantVideoLife(HP, restartLvlButton, rewardButton);
    // Drawn after the grant, so the hearts follow the value HP has by then.
    drawHearts();
}
