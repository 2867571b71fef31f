/*
 * Sends the agent to one waypoint at a time and picks the next from update(), once the path is
 * ready and little distance remains.
 */
#include "demo/patrol.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

void Patrol::start() {
    agent_ = gameObject().getComponent<kz::NavMeshAgent>();
    if (!agent_) {
        kz::Log::error("demo", "Patrol on \"" + kz::World::pathOf(gameObject()) + "\" needs a NavMeshAgent");
        return;
    }
    // The scene may set index out of range: 7 with three waypoints becomes 2.
    if (!waypoints.empty()) headFor(std::clamp(index, 0, static_cast<int>(waypoints.size()) - 1));
}

void Patrol::headFor(int waypoint) {
    index = waypoint;
    const kz::Transform* target = waypoints[static_cast<size_t>(index)].get();
    // A waypoint that is gone, or off the mesh, is passed over next frame.
    heading_ = target && agent_->SetDestination(target->position());
}

void Patrol::update() {
    if (!agent_ || waypoints.empty()) return;
    const int next = (index + 1) % static_cast<int>(waypoints.size());
    // Skipped waypoints are not counted, and only one is tried per frame.
    if (!heading_) {
        headFor(next);
        return;
    }
    if (agent_->pathPending() ||
        agent_->remainingDistance() > std::max(arriveDistance, agent_->stoppingDistance))
        return;
    ++reached;
    headFor(next);
}
