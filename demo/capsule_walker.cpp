/*
 * Each frame picks a horizontal step towards the current waypoint, adds the fall speed and makes a
 * single Move; after the last waypoint only the fall remains.
 */
#include "demo/capsule_walker.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

void CapsuleWalker::start() {
    capsule_ = gameObject().getComponent<kz::CharacterController>();
}

void CapsuleWalker::update() {
    if (!capsule_) return;
    const float dt = kz::Time::deltaTime();
    kz::Vector3 across;
    // Passes null and already reached waypoints within the same frame, so an empty list finishes
    // at once.
    while (!finished && index < static_cast<int>(waypoints.size())) {
        kz::Transform* target = waypoints[static_cast<size_t>(index)].get();
        kz::Vector3 to = target ? target->position() - transform().position() : kz::Vector3::zero();
        to.y = 0.0f;
        if (target && to.magnitude() > arriveDistance) {
            // The min prevents overshooting: with 0.4 left, a step of 0.6 is cut to 0.4.
            across = to.normalized() * std::min(speed * dt, to.magnitude());
            break;
        }
        ++index;
    }
    finished = index >= static_cast<int>(waypoints.size());
    // A small push down keeps the capsule on the ground; in the air it falls.
    fall_ = capsule_->isGrounded() ? -2.0f : fall_ + gravity * dt;
    capsule_->Move(across + kz::Vector3(0.0f, fall_ * dt, 0.0f));
    grounded = capsule_->isGrounded();
}
