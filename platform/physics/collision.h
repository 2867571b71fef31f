#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/physics/collider.h"

namespace kz {

class CharacterController;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch.
struct ContactPoint {
    Vector3 point;            // world position, between the two surfaces
    Vector3 normal;           // unit, from the other collider towards this one
    float separation = 0.0f;  // distance between the surfaces; negative while they overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// What onCollisionEnter tells each side about the other when a rigid body
// starts touching something solid.
struct Collision {
    Ref<Collider> collider;    // the other side's collider
    Vector3 relativeVelocity;  // this side's velocity minus the other's before the step, units per second
    std::vector<ContactPoint> contacts;

    GameObject* gameObject() const;
    Transform* transform() const;
    // The other side's rigid body; null when it has none.
    Rigidbody* rigidbody() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

// A collider the character capsule touched during one CharacterController::Move.
struct ControllerHit {
    Ref<CharacterController> controller;
    Ref<Collider> collider;   // what was hit
    Vector3 point;            // world position of the touch
    Vector3 normal;           // unit, from the surface towards the capsule
    Vector3 moveDirection;    // unit direction the capsule was going
    float moveLength = 0.0f;  // distance covered in this Move before the touch

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace kz
