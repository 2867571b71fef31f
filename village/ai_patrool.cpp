/*
 * Walks an agent along a list of waypoints, in order or at random, with pauses between walks.
 * start() settles the list and launches randomidle(), which flips `idle` on a timer; update()
 * passes that flag to walk() and picks the next waypoint on arrival. With isPlayertarget set,
 * update() overwrites the flag from the player's distance before using it.
 */
#include "village/ai_patrool.h"

#include <string>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "shell/tags.h"
#include "village/list_index.h"

namespace {
constexpr const char* kCircuitTag = "patrolwayp";
constexpr const char* kIdleParameter = "idle";
enum Problem { kNoPoints, kNoPoint, kNoAgent, kNoAnimator, kNoPlayer };
}  // namespace

void AI_Patrool::start() {
    player = gameObject().world().findWithTag(Tags::kPlayer1);
    if (!customWaypoint) {
        waypoints.clear();
        for (kz::GameObject* point : gameObject().world().findGameObjectsWithTag(kCircuitTag))
            waypoints.emplace_back(point);
    }
    // Drawn from the circuit it will walk, so the index names one of its points.
    waypoint_index = kz::Random::Range(0, static_cast<int>(waypoints.size()));
    if (waypoints.empty())
        warned_.warn(*this, kNoPoints,
                     customWaypoint ? "AI_Patrool: customWaypoint is set but waypoints is empty; it stands"
                                    : "AI_Patrool: no object is tagged \"patrolwayp\"; it stands");
    startRoutine(randomidle());
}

void AI_Patrool::update() {
    // Also keeps the remainder below from dividing by zero.
    if (waypoints.empty()) return;
    const kz::GameObject* point = entryAt(waypoints, waypoint_index);
    if (!point) {
        warned_.warn(*this, kNoPoint,
                     "AI_Patrool: waypoint " + std::to_string(waypoint_index) + " of " +
                         std::to_string(waypoints.size()) + " is missing; it stands");
        return;
    }

    const kz::Vector3 here = transform().position();
    if (isPlayertarget) {
        const kz::GameObject* target = player.get();
        if (!target)
            warned_.warn(*this, kNoPlayer, "AI_Patrool: no object tagged \"Player1\" to wait for; it stands");
        const bool near = target && (target->transform().position() - here).magnitude() < distance_player;
        // It walks only while the player is nearer than distance_player; a missing player counts
        // as far away.
        idle = !near;
    }
    walk(!idle, *point);

    if ((point->transform().position() - here).magnitude() < kArriveDistance) {
        const int count = static_cast<int>(waypoints.size());
        // In order, the index wraps: with 4 points, 3 gives (3 + 1) % 4 = 0. A random draw may
        // pick the same point again.
        waypoint_index = random ? kz::Random::Range(0, count) : (waypoint_index + 1) % count;
    }
}

void AI_Patrool::walk(bool walking, const kz::GameObject& point) {
    kz::NavMeshAgent* agent = nav.get();
    if (!agent) {
        warned_.warn(*this, kNoAgent, "AI_Patrool: nav is not set; it cannot walk");
        return;
    }
    if (walking) {
        agent->setEnabled(true);
        goal_.follow(*agent, point.transform().position());
    } else if (agent->enabled()) {
        // Runs once per halt, because the next frame finds the agent already disabled. The goal is
        // dropped with it, so the next walk does not start from the old one.
        agent->setEnabled(false);
        goal_.forget();
    }
}

kz::Routine AI_Patrool::randomidle() {
    for (;;) {
        // The first pause comes only after a full walking spell.
        co_await kz::wait(static_cast<float>(kz::Random::Range(kWalkMin, kWalkEnd)));
        idle = true;
        setIdleVariant(kz::Random::Range(kIdleVariantMin, kIdleVariantEnd));
        co_await kz::wait(static_cast<float>(kz::Random::Range(kPauseMin, kPauseEnd)));
        idle = false;
        setIdleVariant(0);
        if (kz::NavMeshAgent* agent = nav.get()) agent->setIsStopped(false);
    }
}

void AI_Patrool::setIdleVariant(int variant) {
    if (kz::Animator* animator = anim.get())
        animator->SetInteger(kIdleParameter, variant);
    else
        warned_.warn(*this, kNoAnimator, "AI_Patrool: anim is not set; its pauses do not show");
}
