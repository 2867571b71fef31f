/*
 * Connects the body component to the simulation. Enabling and disabling add it to and remove it
 * from the world's scene. While a proxy exists, velocities are read from and written to the Bullet
 * body; otherwise they rest in the component's own fields. Forces take another path: push() turns
 * each into an impulse and adds it to the pending sums, with or without a proxy.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/physics/physics_world.h"

namespace kz {

void Rigidbody::onEnable() {
    gameObject().world().service<PhysicsWorld>().scene().addBody(*this);
}

// Uses findService, not service, so disabling a body doesn't create a physics world just to leave
// it.
void Rigidbody::onDisable() {
    if (PhysicsWorld* physics = gameObject().world().findService<PhysicsWorld>())
        physics->scene().removeBody(*this);
}

Vector3 Rigidbody::velocity() const {
    return proxy_ ? detail::toKz(proxy_->body->getLinearVelocity()) : velocity_;
}

// Three cases: a simulated body takes the value at once, a component without a proxy keeps it in
// velocity_, and a body that has a proxy but isn't dynamic ignores it.
void Rigidbody::setVelocity(const Vector3& v) {
    if (!detail::isFinite(v)) {
        Log::error("physics", "\"" + World::pathOf(gameObject()) + "\": Rigidbody velocity must be finite");
        return;
    }
    if (proxy_ && proxy_->dynamic())
        proxy_->body->setLinearVelocity(detail::toBt(v));
    else if (!proxy_)
        velocity_ = v;
}

Vector3 Rigidbody::angularVelocity() const {
    return proxy_ ? detail::toKz(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

// Follows the same three cases as setVelocity.
void Rigidbody::setAngularVelocity(const Vector3& w) {
    if (!detail::isFinite(w)) {
        Log::error("physics",
                   "\"" + World::pathOf(gameObject()) + "\": Rigidbody angular velocity must be finite");
        return;
    }
    if (proxy_ && proxy_->dynamic())
        proxy_->body->setAngularVelocity(detail::toBt(w));
    else if (!proxy_)
        angularVelocity_ = w;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    push(force, nullptr, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    push(force, &position, mode);
}

// Bad values are refused here because one NaN added to the pending sums would spoil every push
// gathered with it.
void Rigidbody::push(const Vector3& force, const Vector3* at, ForceMode mode) {
    if (!detail::isFinite(force) || (at && !detail::isFinite(*at))) {
        Log::error("physics",
                   "\"" + World::pathOf(gameObject()) + "\": Rigidbody.AddForce needs finite values");
        return;
    }
    if (isKinematic) return;
    // Every mode becomes an impulse for the next step; Force and Acceleration act over one fixed step.
    const float dt = Time::fixedDeltaTime();
    // A mass that is negative or NaN counts as 0, so the two modes that multiply by mass then add
    // nothing.
    const float m = mass > 0.0f ? mass : 0.0f;
    Vector3 impulse;
    switch (mode) {
        case ForceMode::Force:
            impulse = force * dt;
            break;
        case ForceMode::Acceleration:
            // Multiplying by mass cancels the division when the impulse is applied: 10 units per
            // second squared on mass 2 with a step of 0.02 gives an impulse of 0.4, a speed change
            // of 0.2.
            impulse = force * (dt * m);
            break;
        case ForceMode::Impulse:
            impulse = force;
            break;
        case ForceMode::VelocityChange:
            impulse = force * m;
            break;
    }
    // Pushes add up, so several calls before a step act together.
    pendingImpulse_ += impulse;
    // The turn is lever arm cross impulse, measured from the object's position; a push aimed
    // straight through that point adds no turn.
    if (at) pendingAngularImpulse_ += Vector3::Cross(*at - transform().position(), impulse);
}

}  // namespace kz
