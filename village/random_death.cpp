/*
 * Ends a run once: each way of dying asks firstDeath() before it touches the scene, then show()
 * turns on one screen of death and hides the falseObject list. deathStart() also calls the zone's
 * trigDeath() and handles the score before its screen is shown.
 */
#include "village/random_death.h"

#include <string>

#include "platform/core/random.h"
#include "platform/store/store.h"
#include "scene/object_list.h"
#include "shell/keys.h"
#include "shell/panel_helpers.h"
#include "village/game_controller.h"

namespace {

enum Problem { kNoZone, kNoScoreLabel, kBadIndex };

}  // namespace

void randomDeath::awake() {
    instance = this;
}

void randomDeath::onDestroy() {
    // Another copy may have taken instance over in its own awake(), so only the current holder
    // clears it.
    if (instance.get() == this) instance.reset();
}

void randomDeath::deathStart(kz::Vector2 rand) {
    if (!firstDeath()) return;

    if (ObjectOptimize* zone = terr.get())
        zone->trigDeath();
    else
        warned_.warn(*this, kNoZone, "randomDeath.terr is not set");

    const VillageState village = GameController::state();
    if (scoreText)
        showNumber(scoreText, village.score);
    else
        warned_.warn(*this, kNoScoreLabel, "randomDeath.scoreText is not set");
    // A scene without a controller has no run score to keep.
    if (village.hasController) {
        kz::Store& store = kz::Store::current();
        // With nothing stored the best reads as 0, so a first score of 0 writes nothing.
        if (store.getInt(Keys::kVillageBest, 0) < village.score)
            store.setInt(Keys::kVillageBest, village.score);
    }

    // The casts drop fractions, and the upper bound is excluded: (0, 3) draws 0, 1 or 2.
    const int from = static_cast<int>(rand.x);
    show(kz::Random::Range(from, static_cast<int>(rand.y)));
}

void randomDeath::deathStartVare() {
    if (firstDeath()) show(kVare);
}

void randomDeath::deathStartReziveved() {
    if (firstDeath()) show(kReziveved);
}

void randomDeath::deathStartZozeze() {
    if (firstDeath()) show(kZozeze);
}

bool randomDeath::firstDeath() {
    if (dead_) return false;
    dead_ = true;
    return true;
}

void randomDeath::show(int index) {
    // A bad index still hides falseObject, and dead_ is already set by then, so no later call can
    // put a screen up.
    if (index >= 0 && index < static_cast<int>(death.size()))
        setShown(death[static_cast<size_t>(index)], true);
    else
        warned_.warn(*this, kBadIndex,
                     "randomDeath.death has no screen " + std::to_string(index) + " (it has " +
                         std::to_string(death.size()) + ")");
    setAllActive(falseObject, false);
}
