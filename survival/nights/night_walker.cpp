/*
 * Steers a navigation agent between tagged points. findWanderPoints has to run first, because it
 * fills the agent and the point list that the other methods rely on. wanderStep chooses its target
 * by randIndex and moves through goTo, which remembers the last target asked for, so repeated
 * calls cost no new path.
 */
#include "survival/nights/night_walker.h"

#include <string>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "survival/nights/night_checks.h"

void NightWalker::findWanderPoints(std::string_view tag) {
    nav = gameObject().getComponent<kz::NavMeshAgent>();
    if (!nav) nightsWarning(*this, "has no NavMeshAgent; it cannot move");
    // Cleared first so that a second call does not list points twice.
    randomWayps.clear();
    if (tag.empty()) {
        nightsWarning(*this, "has no wander-point tag; it stands still unless it hunts");
        return;
    }
    for (kz::GameObject* point : gameObject().world().findGameObjectsWithTag(tag)) randomWayps.emplace_back(point);
    if (randomWayps.empty())
        nightsWarning(*this, "found no object tagged \"" + std::string(tag) + "\"; it stands still unless it hunts");
}

void NightWalker::wanderStep(float reach) {
    if (randomWayps.empty()) return;
    const bool inRange = randIndex >= 0 && static_cast<size_t>(randIndex) < randomWayps.size();
    const kz::GameObject* point = inRange ? randomWayps[static_cast<size_t>(randIndex)].get() : nullptr;
    // A point gone since the first frame (or an index set out of range) is passed over for another.
    if (!point) {
        // Only the index changes here; walking starts at the next call, which draws again if that
        // point is gone too.
        randIndex = kz::Random::Range(0, static_cast<int>(randomWayps.size()));
        return;
    }
    const kz::Vector3 target = point->transform().position();
    goTo(target);
    randDist = kz::Vector3::Distance(transform().position(), target);
    // The draw can return the same point; the next call is then still within reach and draws
    // again.
    if (randDist < reach) randIndex = kz::Random::Range(0, static_cast<int>(randomWayps.size()));
}

void NightWalker::goTo(const kz::Vector3& target) {
    kz::NavMeshAgent* agent = nav.get();
    if (!agent) return;
    if (!hasPlan_ || target != planned_) {
        // The result of the request is kept, so a failed one is repeated at the next call even if
        // the target has not moved.
        hasPlan_ = agent->SetDestination(target);
        planned_ = target;
    }
}

void NightWalker::stopWalking() {
    if (kz::NavMeshAgent* agent = nav.get()) agent->stopNow();
}

void NightWalker::resumeWalking() {
    if (kz::NavMeshAgent* agent = nav.get()) agent->setIsStopped(false);
}
