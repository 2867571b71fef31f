/*
 * Creates zombies against a quota and keeps their number in x, which spawnOne raises and minusMob
 * lowers. start sets the difficulty term and collects the spawn points, then takes one of two
 * modes. The aggressive one is a routine that restarts itself for good; the other is a refill
 * chain that chekCour starts, in which spawnMobs and spawner hand over to each other until the
 * quota is met.
 */
#include "survival/nights/spawner99_ai.h"

#include <array>

#include "platform/assets/instantiate.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "shell/difficulty_level.h"
#include "survival/nights/ai99_zombie.h"

namespace {

// Added to the divisor in quota, so an easier level gets fewer zombies.
constexpr std::array<int, DifficultyLevel::kToggleLevels> kDifficultyTerm = {2, 1, 0};

enum Problem { kNoTemplate, kNoPoints, kNoZombie };

}  // namespace

void Spawner99AI::start() {
    // Must come before spawnMobsVoid, whose quota divides by this term.
    slmn = DifficultyLevel::byLevel(DifficultyLevel::stored(), kDifficultyTerm, 0);
    wayp.clear();
    if (!waypoint_group.empty())
        for (kz::GameObject* point : gameObject().world().findGameObjectsWithTag(waypoint_group))
            wayp.emplace_back(point);
    if (allSpawn) spawnMobsVoid();
    if (aggresiveSpawn)
        startRoutine(spawnerAggressive());
    else
        chekCour();
}

int Spawner99AI::quota() const {
    const int divisor = del + slmn;
    // Whole division: maxMobs 10 and xsl 2 give 12 / (4 + 2) = 2 at level 0 by day, and 12 / (1 +
    // 0) = 12 at level 2 by night.
    return divisor == 0 ? 0 : (maxMobs + xsl) / divisor;
}

void Spawner99AI::spawnMobsVoid() {
    for (int i = quota(); i > 0; --i) spawnOne();
}

void Spawner99AI::chekCour() {
    if (aggresiveSpawn) return;
    const bool low = maxMobs != 1 ? x <= 1 : x >= 1;
    if (low) startRoutine(spawnMobs());
}

void Spawner99AI::minusMob() {
    --x;
    if (!aggresiveSpawn) chekCour();
}

kz::Routine Spawner99AI::spawnMobs() {
    co_await kz::wait(spawntimer);
    startRoutine(spawner());
}

kz::Routine Spawner99AI::spawner() {
    // The chain ends here by itself; no handle is kept to stop it from outside.
    if (x >= quota()) co_return;
    spawnOne();
    co_await kz::wait(kRefillRest);
    // With a spawntimer of 5 the chain adds a zombie every 20 s.
    startRoutine(spawnMobs());
}

kz::Routine Spawner99AI::spawnerAggressive() {
    co_await kz::wait(spawntimer);
    // A met quota skips only the spawn; the routine goes on, so a later gap is filled on a
    // following period.
    if (x < quota()) spawnOne();
    startRoutine(spawnerAggressive());
}

void Spawner99AI::spawnOne() {
    // Without a template or a place to stand nothing spawns, so nothing is counted either.
    const kz::GameObject* prototype = mob.get();
    if (!prototype) {
        warned_.warn(*this, kNoTemplate, "Spawner99AI has no mob template; it spawns nothing");
        return;
    }
    if (wayp.empty()) {
        warned_.warn(*this, kNoPoints,
                     "Spawner99AI found no spawn point tagged \"" + waypoint_group + "\"; it spawns nothing");
        return;
    }
    const size_t pick = static_cast<size_t>(kz::Random::Range(0, static_cast<int>(wayp.size())));
    kz::GameObject* point = wayp[pick].get();
    // A point that is gone costs this turn, and x stays as it was.
    if (!point) return;
    ++x;
    currWayp = &point->transform();
    kz::GameObject* copy =
        kz::Instantiate(prototype, point->transform().position(), point->transform().rotation());
    AI99_Zombie* zombie = copy ? copy->getComponent<AI99_Zombie>() : nullptr;
    if (!zombie) {
        warned_.warn(*this, kNoZombie, "Spawner99AI's mob has no AI99_Zombie; its copies are not counted back");
        return;
    }
    zombie->waypoints_group = waypoint_group;
    // Ties the copy to this spawner, so that its loss can be counted back.
    zombie->spawner_mob = this;
}
