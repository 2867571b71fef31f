/*
 * Keeps a scene-set agent or falls back to the object's own, gathers the wander points, then calls
 * wanderStep() every frame.
 */
#include "challenge/maze/aibot_maze.h"

#include <string>

#include "platform/core/log.h"

void AIbot_Maze::start() {
    const std::string who = this->who("AIbot_Maze");
    if (!nav) nav = gameObject().getComponent<kz::NavMeshAgent>();
    if (!nav) kz::Log::error("maze", who + ".nav is not set and its object has no NavMeshAgent");
    findWanderPoints(who);
}

void AIbot_Maze::update() {
    wanderStep(kWanderReach);
}
