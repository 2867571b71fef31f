/*
 * Keeps a crowd at its wanted size with a routine that fills the gap, waits and starts its own
 * successor. The instance published in awake is how a caught friend reports back: it calls
 * addSCHET and lowers count, and the next pass makes up the difference.
 */
#include "survival/friend_hunt/spawn_zeruriz.h"

#include "platform/assets/instantiate.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "shell/panel_helpers.h"
#include "survival/friend_hunt/hunt_tags.h"
#include "village/scene_ref.h"

void spawnZeruriz::awake() {
    instance = this;
}

void spawnZeruriz::onDestroy() {
    // Only the current holder clears the reference, so a spawner that has since taken it over
    // stays published.
    if (instance.get() == this) instance.reset();
}

void spawnZeruriz::start() {
    waypoint.clear();
    for (kz::GameObject* point : gameObject().world().findGameObjectsWithTag(HuntTags::kWaypoint))
        waypoint.emplace_back(point);
    if (waypoint.empty())
        warned_.warn(*this, kNoWaypoints, "no object is tagged \"waypoint\": no friend comes");
    if (!zeruriz) warned_.warn(*this, kNoTemplate, "spawnZeruriz.zeruriz is not set: no friend comes");
    warnUnset(*this, {{"pirozhok", pirozhok}});
    // A second start must end the running chain first, or two chains would top up side by side.
    if (spawner_) stopRoutine(spawner_);
    spawner_ = startRoutine(spawnerKuzdra());
}

// With maxCount 5 and count 3, a pass makes two. When spawnOne places nobody, count does not move,
// and the limit on `made` ends the loop after five tries.
kz::Routine spawnZeruriz::spawnerKuzdra() {
    // At most maxCount in one pass, however far count fell.
    for (int made = 0; made < maxCount && count < maxCount; ++made) spawnOne();
    co_await kz::wait(kRespawnPeriod);
    // The handle is replaced with each pass, so start can stop the latest one.
    spawner_ = startRoutine(spawnerKuzdra());
}

void spawnZeruriz::spawnOne() {
    if (waypoint.empty() || !zeruriz) return;
    const int pick = kz::Random::Range(0, static_cast<int>(waypoint.size()));
    const kz::GameObject* at = waypoint[static_cast<size_t>(pick)].get();
    // A waypoint destroyed since the first frame places nobody this time.
    if (!at) return;
    ++count;
    kz::Instantiate(zeruriz.get(), at->transform().position(), at->transform().rotation(), &transform());
}

void spawnZeruriz::addSCHET() {
    ++schet;
    if (txt)
        showNumber(txt, schet);
    else
        warned_.warn(*this, kNoLabel, "spawnZeruriz.txt is not set: the score is not shown");
    // A countdown at 12 goes to 17.
    if (TimerMiss* countdown = timer.get())
        countdown->second += kCatchBonus;
    else
        warned_.warn(*this, kNoTimer, "spawnZeruriz.timer is not set: a catch adds no time");
}
