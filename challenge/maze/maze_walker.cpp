/*
 * Gives the maze's walkers their shared movement: findWanderPoints() fills the list and draws a
 * first index, then wanderStep() heads for that point through goTo() and draws again when near.
 * The derived class must set nav, since goTo() does nothing without an agent.
 */
#include "challenge/maze/maze_walker.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "shell/tags.h"

void MazeWalker::findWanderPoints(const std::string& who) {
    randomWayps.clear();
    for (kz::GameObject* point : gameObject().world().findGameObjectsWithTag(Tags::kSpawnPoint))
        randomWayps.emplace_back(point);
    drawWanderPoint();
    if (randomWayps.empty())
        kz::Log::error(
            "maze", who + " found no object tagged \"" + std::string(Tags::kSpawnPoint) + "\" to wander to");
}

void MazeWalker::wanderStep(float reach) {
    if (randomWayps.empty()) return;
    const bool inRange = randIndex >= 0 && static_cast<size_t>(randIndex) < randomWayps.size();
    const kz::GameObject* point = inRange ? randomWayps[static_cast<size_t>(randIndex)].get() : nullptr;
    // A point destroyed since start (or an index set out of range) is passed over for another.
    if (!point) {
        drawWanderPoint();
        return;
    }
    const kz::Vector3 target = point->transform().position();
    goTo(target);
    randDist = kz::Vector3::Distance(transform().position(), target);
    // The newly drawn point becomes the destination on the next call, not in this one.
    if (randDist < reach) drawWanderPoint();
}

void MazeWalker::drawWanderPoint() {
    // The upper bound is exclusive: 4 points give an index from 0 to 3. The same point can come up
    // again.
    randIndex = kz::Random::Range(0, static_cast<int>(randomWayps.size()));
}

void MazeWalker::goTo(const kz::Vector3& target) {
    kz::NavMeshAgent* agent = nav.get();
    if (!agent) return;
    if (!hasPlan_ || target != planned_) {
        // When SetDestination() returns false, hasPlan_ is false too, so the next call tries the
        // same target again instead of taking it as planned.
        hasPlan_ = agent->SetDestination(target);
        planned_ = target;
    }
}

std::string MazeWalker::who(const char* type) const {
    return "\"" + kz::World::pathOf(gameObject()) + "\": " + type;
}
