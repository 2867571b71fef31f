/*
 * Steers a bot each frame by priority: carry a held pie to goalTarget, else chase the nearest pie
 * if the last roll allows it, else wander. eagerness() renews that roll on a timer, while
 * onTriggerEnter() and pieGoal() switch isGivePie together with the pie shown in the hand. All
 * three ways of moving go through goTo(), which remembers the one planned destination.
 */
#include "challenge/pie_ball/ai_backet.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "shell/difficulty_level.h"
#include "shell/panel_helpers.h"
#include "shell/tags.h"

void AI_Backet::start() {
    sl = DifficultyLevel::stored();
    indexSL = DifficultyLevel::byLevel(sl, kTeammateBonus, indexSL);
    // Added before eagerness() starts, so that its first roll already counts the bonus. A teammate
    // with iq 50 plays with 90 at difficulty 0 and 35 at difficulty 2.
    if (ourTeam) iq += indexSL;
    startRoutine(eagerness());
    setShown(pieWithHand, false);
    nav = gameObject().getComponent<kz::NavMeshAgent>();
    randomWayps.clear();
    for (kz::GameObject* point : gameObject().world().findGameObjectsWithTag(Tags::kSpawnPoint))
        randomWayps.emplace_back(point);
    randIndex = kz::Random::Range(0, static_cast<int>(randomWayps.size()));

    const std::string who = "\"" + kz::World::pathOf(gameObject()) + "\": AI_Backet";
    if (!nav) kz::Log::error("pie-ball", who + " needs a NavMeshAgent on its object");
    if (randomWayps.empty())
        kz::Log::error("pie-ball", who + " found no object tagged \"" + std::string(Tags::kSpawnPoint) +
                                       "\" to wander to");
}

kz::Routine AI_Backet::eagerness() {
    // Rolls run from 0 to 99 and equality passes, so an iq of 35 goes for pies on 36 of 100 rolls,
    // and 99 or more does so on every roll.
    moveToTarget = iq >= kz::Random::Range(0, 100);
    co_await kz::wait(kEagernessTick);
    startRoutine(eagerness());
}

void AI_Backet::update() {
    if (isGivePie) {
        goTo(goalTarget);
        return;
    }
    findPies();
    if (!pies.empty() && moveToTarget) {
        if (const kz::GameObject* pie = pies[static_cast<size_t>(minIndex)].get())
            goTo(pie->transform().position());
        return;
    }
    wander();
}

void AI_Backet::findPies() {
    pies.clear();
    piesDistance.clear();
    const kz::Vector3 here = transform().position();
    for (kz::GameObject* pie : gameObject().world().findGameObjectsWithTag(Tags::kPie)) {
        // A pie taken this frame is still on the field until the frame ends.
        if (pie->destroyed()) continue;
        pies.emplace_back(pie);
        piesDistance.push_back(kz::Vector3::Distance(here, pie->transform().position()));
    }
    // An empty list has no minimum to dereference. minIndex then keeps its old value, so update()
    // checks that pies is not empty before using it.
    if (piesDistance.empty()) return;
    // Of pies equally near, the last one.
    const float nearest = *std::min_element(piesDistance.begin(), piesDistance.end());
    // Exact comparison works here because nearest is a copy of one of these values. Distances 4,
    // 2, 2 give minIndex 2.
    for (size_t i = 0; i < piesDistance.size(); ++i)
        if (piesDistance[i] == nearest) minIndex = static_cast<int>(i);
}

void AI_Backet::wander() {
    if (randomWayps.empty()) return;
    const kz::GameObject* point = randomWayps[static_cast<size_t>(randIndex)].get();
    if (!point) return;
    const kz::Vector3 target = point->transform().position();
    goTo(target);
    randDist = kz::Vector3::Distance(transform().position(), target);
    if (randDist < kWaypointReach) randIndex = kz::Random::Range(0, static_cast<int>(randomWayps.size()));
}

void AI_Backet::goTo(const kz::Vector3& target) {
    // Planning is a path search, so the path is planned again only when the destination has moved.
    kz::NavMeshAgent* agent = nav.get();
    if (!agent || (hasPlan_ && target == planned_)) return;
    // A false result leaves hasPlan_ false, so the same destination is asked for again on the next
    // call.
    hasPlan_ = agent->SetDestination(target);
    planned_ = target;
}

void AI_Backet::onTriggerEnter(kz::Collider& other) {
    // A pie goes to one hand only, even when two reach it in the same step.
    kz::GameObject& pie = other.gameObject();
    if (!pie.compareTag(Tags::kPie) || pie.destroyed()) return;
    // The destroyed() tests above and in findPies() depend on this call, which keeps other bots
    // from taking or chasing the same pie for the rest of the frame.
    kz::Destroy(&pie);
    isGivePie = true;
    setShown(pieWithHand, true);
}

void AI_Backet::pieGoal() {
    // The next update() chases or wanders again by the latest roll, as rolling went on while the
    // pie was carried.
    isGivePie = false;
    setShown(pieWithHand, false);
}
