/*
 * Passes an agent's calls on to the crowd of its world, which holds the path, destination and
 * velocity. Enabling registers the agent and disabling removes it, and crowd() tells the two
 * states apart by navIndex_. Outside the crowd, commands do nothing or return false and getters
 * return neutral values. The stop flag is kept here, so it can be set at any time.
 */
#include "platform/nav/nav_mesh_agent.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/detail/agent_crowd.h"
#include "platform/nav/detail/describe.h"
#include "platform/nav/nav_world.h"

namespace kz {

void NavMeshAgent::awake() {
    // The crowd clamps what it cannot use; say so once, naming the field.
    struct Limit {
        const char* name;
        float value;
        bool positive;
    };
    const Limit limits[] = {{"speed", speed, false},
                            {"angularSpeed", angularSpeed, false},
                            {"acceleration", acceleration, false},
                            {"stoppingDistance", stoppingDistance, false},
                            {"radius", radius, true},
                            {"height", height, true}};
    // The tests are negated so that NaN is reported too. A speed of 0 passes, while a radius of 0
    // does not. Values are only reported here, not changed.
    for (const Limit& l : limits)
        if (l.positive ? !(l.value > 0.0f) : !(l.value >= 0.0f))
            Log::error("nav", detail::describe(gameObject()) + ": NavMeshAgent." + l.name + " " +
                                  std::to_string(l.value) + " is out of range (" +
                                  (l.positive ? "more than 0" : "at least 0") + ")");
}

// Null while the agent is unregistered and also when the world has no NavWorld, so every caller
// has to test the result.
detail::AgentCrowd* NavMeshAgent::crowd() const {
    if (navIndex_ < 0) return nullptr;
    NavWorld* nav = gameObject().world().findService<NavWorld>();
    return nav ? &nav->crowd() : nullptr;
}

// Goes to the service directly because crowd() returns null while navIndex_ is still -1.
void NavMeshAgent::onEnable() {
    gameObject().world().service<NavWorld>().crowd().add(*this);
}

void NavMeshAgent::onDisable() {
    if (detail::AgentCrowd* c = crowd()) c->remove(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    detail::AgentCrowd* c = crowd();
    return c && c->setDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const {
    detail::AgentCrowd* c = crowd();
    // Falling back to the object's position makes the distance to the destination 0.
    return c ? c->destination(*this) : transform().position();
}

// Changes only the flag and leaves the velocity alone during this call, unlike stopNow.
void NavMeshAgent::setIsStopped(bool stopped) {
    stopped_ = stopped;
}

// The flag is set even without a crowd, so an agent that is not registered is stopped as well.
void NavMeshAgent::stopNow() {
    stopped_ = true;
    if (detail::AgentCrowd* c = crowd()) c->stopNow(*this);
}

void NavMeshAgent::setVelocity(const Vector3& velocity) {
    if (detail::AgentCrowd* c = crowd()) c->setVelocity(*this, velocity);
}

Vector3 NavMeshAgent::velocity() const {
    detail::AgentCrowd* c = crowd();
    return c ? c->velocity(*this) : Vector3::zero();
}

Vector3 NavMeshAgent::desiredVelocity() const {
    detail::AgentCrowd* c = crowd();
    return c ? c->desiredVelocity(*this) : Vector3::zero();
}

// A 0 can also mean no crowd or no destination, so on its own it does not prove arrival.
float NavMeshAgent::remainingDistance() const {
    detail::AgentCrowd* c = crowd();
    return c ? c->remainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    detail::AgentCrowd* c = crowd();
    return c && c->warp(*this, position);
}

bool NavMeshAgent::hasPath() const {
    detail::AgentCrowd* c = crowd();
    return c && c->hasPath(*this);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    detail::AgentCrowd* c = crowd();
    return c ? c->pathStatus(*this) : NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::isOnNavMesh() const {
    detail::AgentCrowd* c = crowd();
    return c && c->isOnNavMesh(*this);
}

void NavMeshAgent::ResetPath() {
    if (detail::AgentCrowd* c = crowd()) c->resetPath(*this);
}

}  // namespace kz
