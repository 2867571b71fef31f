/*
 * Three endless routines share the counters: two fill the field with enemies and pies up to
 * maxCount and maxCountP, and the third raises maxCount. Each spawn raises its counter;
 * enemyGone() and pieTaken() lower it from outside, which opens a place for the next pass. An
 * object that vanishes without its call therefore stays counted. spawnPoint() gates both fills and
 * gives null once the run is over or no point is left.
 */
#include "survival/pie/swan_survival.h"

#include <string>

#include "platform/assets/instantiate.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "shell/panel_helpers.h"
#include "survival/pie/death_surv_manager.h"

namespace {
constexpr const char* kSpawnTag = "waypoint";

enum Problem { kNoPoints, kNoKuzdra, kNoVare, kNoPie, kNoManager };
}  // namespace

void swanSurvival::awake() {
    instance = this;
    // The crowd piles up on the player: its trigger volumes meeting one another would cost a contact per
    // pair every step, for nothing.
    if (enemyLayer >= 0) kz::Physics::IgnoreLayerCollision(enemyLayer, enemyLayer);
}

void swanSurvival::checkFields(const swanSurvival& field, kz::LoadContext& ctx) {
    if (field.enemyLayer < -1 || field.enemyLayer > 31)
        ctx.fieldError("enemyLayer",
                       "must be a layer, 0 to 31, or -1, got " + std::to_string(field.enemyLayer));
}

void swanSurvival::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void swanSurvival::start() {
    // The list is also a loaded field, so its contents are dropped before the tagged objects are
    // collected; otherwise a point could be in the draw twice.
    waypoint.clear();
    for (kz::GameObject* point : gameObject().world().findGameObjectsWithTag(kSpawnTag))
        waypoint.emplace_back(point);
    startRoutine(spawnerKuzdra());
    startRoutine(spawnerPirog());
    startRoutine(sloshnNarast());
}

kz::GameObject* swanSurvival::spawnPoint() {
    // A finished run sends nobody more.
    if (const deathSurvManager* run = deathSurvManager::instance.get(); run && run->over()) return nullptr;
    // A point destroyed since the first frame is left out of the draw.
    std::erase_if(waypoint, [](const kz::Ref<kz::GameObject>& point) { return !point; });
    if (waypoint.empty()) {
        warned_.warn(*this, kNoPoints, "no object is tagged \"waypoint\": nothing is spawned");
        return nullptr;
    }
    // Range leaves out its upper end, so passing size() gives the indices 0 to size() - 1.
    return waypoint[static_cast<size_t>(kz::Random::Range(0, static_cast<int>(waypoint.size())))].get();
}

kz::Routine swanSurvival::spawnerKuzdra() {
    while (true) {
        // One pass closes the whole gap at once: with count 2 and maxCount 5 it spawns three
        // enemies without waiting between them.
        while (count < maxCount) {
            kz::GameObject* point = spawnPoint();
            if (!point) break;
            const bool isKuzdra = kz::Random::Range(0, 10) < kKuzdraBelow;
            const kz::Ref<kz::GameObject>& enemy = isKuzdra ? kuzdra : vare;
            // Ends the pass before count rises, so a missing template takes up no place. A later
            // pass rolls again and can still spawn the other kind.
            if (!enemy) {
                warned_.warn(*this, isKuzdra ? kNoKuzdra : kNoVare,
                             isKuzdra ? "swanSurvival.kuzdra is not set: no Kuzdra comes"
                                      : "swanSurvival.vare is not set: no ghost comes");
                break;
            }
            ++count;
            kz::Instantiate(enemy.get(), point->transform().position(), point->transform().rotation());
        }
        // Reached after a full pass and after a break alike; without this wait the outer loop
        // would never give control back.
        co_await kz::wait(kSpawnPeriod);
    }
}

kz::Routine swanSurvival::spawnerPirog() {
    while (true) {
        while (countP < maxCountP) {
            kz::GameObject* point = spawnPoint();
            if (!point) break;
            if (!pirog) {
                warned_.warn(*this, kNoPie, "swanSurvival.pirog is not set: no pies lie about");
                break;
            }
            ++countP;
            kz::Vector3 at = point->transform().position();
            // The shift is a whole number from -8 to 7, so a point at x 10 puts its pies between 2
            // and 17.
            at.x += static_cast<float>(kz::Random::Range(kPieShiftFrom, kPieShiftTo));
            kz::Instantiate(pirog.get(), at, point->transform().rotation());
        }
        co_await kz::wait(kSpawnPeriod);
    }
}

kz::Routine swanSurvival::sloshnNarast() {
    while (true) {
        // Waiting first keeps the scene's maxCount for the first 10 s: from 3 it becomes 4 after
        // 10 s and 9 after 60 s.
        co_await kz::wait(kGrowPeriod);
        ++maxCount;
    }
}

void swanSurvival::addSCHET() {
    ++schet;
    showNumber(txt, schet);
    // The run's score counts every kill, and its label with it.
    if (deathSurvManager* run = deathSurvManager::instance.get())
        run->addSchet();
    else
        warned_.warn(*this, kNoManager, "the scene has no deathSurvManager: the kill is not scored");
}

void swanSurvival::enemyGone() {
    // Held at zero: an enemy that was never counted must not make count negative, or the next pass
    // would spawn one too many.
    if (count > 0) --count;
}

void swanSurvival::pieTaken() {
    if (countP > 0) --countP;
}
