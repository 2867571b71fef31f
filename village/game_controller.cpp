/*
 * Drives the village mode with two endless routines begun in startGame: one raises the bar and
 * derives the aggression flag, speed multiplier and detection bonus from its fill, the other shows
 * adverts. A running quest stops the rise alone, so the derived values are still refreshed each
 * tick. Readers get a snapshot through state(), which also works when no controller is registered.
 */
#include "village/game_controller.h"

#include <string>

#include "platform/ads/ads.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/store/store.h"
#include "shell/keys.h"
#include "shell/panel_helpers.h"

namespace {

enum Problem { kNoBar, kNoPursuer };

}  // namespace

void GameController::awake() {
    instance = this;
}

void GameController::onDestroy() {
    // Clears the pointer only if it is still this one, so a controller destroyed after another has
    // registered leaves the newer one in place.
    if (instance.get() == this) instance.reset();
}

void GameController::start() {
    if (!barAgressive)
        warned_.warn(*this, kNoBar, "GameController.barAgressive is not set: the bar stays at 0");
    startGame();
}

// The bar's fill, the score and the quest flags are kept across a restart; only the level
// constants, the rose task and the two timers begin afresh.
void GameController::startGame() {
    kz::Store& store = kz::Store::current();
    store.setInt(Keys::kRoseQuest, 0);
    slozhnost = store.getInt(Keys::kDifficulty, kDefaultLevel);
    // A stored level outside 0 to 4 would index past the tables, so x and speed then keep their
    // previous values.
    if (slozhnost >= 0 && slozhnost < kLevels) {
        const auto level = static_cast<size_t>(slozhnost);
        x = storyMode ? kStoryFillFactor[level] : kFillFactor[level];
        speed = kPursuerSpeed[level];
    }
    // A second start (the start trigger after the first frame) replaces the running ticks: two pairs
    // would fill the bar twice as fast and show adverts twice as often.
    stopRoutine(bar_);
    stopRoutine(advert_);
    bar_ = startRoutine(barTick());
    advert_ = startRoutine(advertTick());
}

kz::Routine GameController::barTick() {
    for (;;) {
        co_await kz::wait(kTickPeriod);
        tick();
    }
}

kz::Routine GameController::advertTick() {
    for (;;) {
        co_await kz::wait(kAdvertPeriod);
        kz::Ads::show(kz::Ads::kInterstitial);
    }
}

void GameController::tick() {
    // The speed the last tick chose; this tick's bar takes effect at the next.
    for (const kz::Ref<AI>& pursuer : aimobs) {
        AI* ai = pursuer.get();
        if (!ai) {
            warned_.warn(*this, kNoPursuer, "GameController.aimobs has an empty entry");
            continue;
        }
        if (kz::NavMeshAgent* agent = ai->gameObject().getComponent<kz::NavMeshAgent>())
            agent->speed = y * speed;
    }
    // At level 2 outside story mode a tick adds 1.1 * 0.015 = 0.0165, so an empty bar passes 0.3
    // on the 19th tick. The fill is read after this, so isAgressive turns true in that same tick.
    if (!questUnderWay()) raiseBar(x * kFillStep);

    const float level = fill();
    isAgressive = level >= kAggressiveFrom;
    setShown(predImage, isAgressive);
    // At exactly kFastAbove the multiplier keeps its value while the bonus drops back.
    viewIndex = 1.0f;
    if (level < kFastAbove) y = 1.0f;
    if (level > kFastAbove) {
        y = 1.3f;
        viewIndex = 60.0f;
    }
    // Must follow the kFastAbove test: a fill of 0.9 meets both, and the later assignment has to
    // win.
    if (level > kFastestAbove) {
        y = 1.5f;
        viewIndex = 200.0f;
    }
}

void GameController::agressiveMINUS(int index) {
    if (index == 0) raiseBar(-0.5f);
    if (index == 1) raiseBar(-0.25f);
}

void GameController::addScore() {
    ++score;
    showNumber(text_score, score);
}

void GameController::lazerDestroy() {
    isLazerDestroy = true;
}

void GameController::questStarted() {
    boardQuest = true;
}

void GameController::questEnded() {
    boardQuest = false;
}

float GameController::fill() const {
    const kz::Image* bar = barAgressive.get();
    return bar ? bar->fillAmount() : 0.0f;
}

void GameController::raiseBar(float amount) {
    if (kz::Image* bar = barAgressive.get()) bar->setFillAmount(bar->fillAmount() + amount);
}

VillageState GameController::state() {
    VillageState state;
    if (const GameController* controller = instance.get()) {
        state.aggressive = controller->isAgressive;
        state.questUnderWay = controller->questUnderWay();
        state.pumped = controller->nakachan;
        state.level = controller->slozhnost;
        state.viewIndex = controller->viewIndex;
        state.score = controller->score;
        state.hasController = true;
    } else {
        state.level = kz::Store::current().getInt(Keys::kDifficulty, kDefaultLevel);
    }
    return state;
}
