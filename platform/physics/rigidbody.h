#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/vector3.h"
#include "platform/physics/physics.h"

namespace kz {

namespace detail {
class PhysicsScene;
struct BodyProxy;
}  // namespace detail

// Axes a rigid body may not move along or turn about; combine with |.
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
KZ_ENUM(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
        FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll)
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
// Whether every axis of `flags` is frozen in `c`.
constexpr bool hasConstraint(RigidbodyConstraints c, RigidbodyConstraints flags) {
    return (static_cast<int>(c) & static_cast<int>(flags)) == static_cast<int>(flags);
}

// How a simulated body meets what lies along its path. Discrete tests it where
// each fixed step leaves it, so a fast one may pass a thin wall or trigger
// between two steps. Continuous also sweeps its colliders from where the step
// began to where it ends: the body stops at the first solid collider that is
// not itself simulated, and every trigger it crossed before that reports an
// enter (and an exit at the next step, the body having left). For thrown pies
// and bullets; it costs a sweep per collider on each step that collider moves
// farther than half its thickness. Simulated bodies in the way are met only
// where the steps leave them.
enum class CollisionDetectionMode { Discrete, Continuous };
KZ_ENUM(CollisionDetectionMode, Discrete, Continuous)

// A body the physics simulates: gravity, forces and contacts move its object,
// together with the colliders on it and below it (the body's shape). A
// kinematic body follows its transform instead and pushes dynamic ones aside.
// When a simulated body starts touching a solid collider, onCollisionEnter goes
// to both sides (their objects and their bodies' objects). Field changes take
// effect at the next fixed step; moving the transform puts the body there.
class Rigidbody final : public Behaviour {
public:
    float mass = 1.0f;          // kilograms [Limit: > 0]
    float drag = 0.0f;          // share of the velocity lost per second [Limit: >= 0]
    float angularDrag = 0.05f;  // the same for the turning speed [Limit: >= 0]
    bool useGravity = true;
    // Moved only by its transform; switching it off hands the body to the simulation, at rest.
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // Kinematic bodies are never swept: they go where their transform is put.
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    // Units per second, in world space.
    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& w);

    // Pushes the body at its centre: Force and Acceleration act over the next
    // fixed step, Impulse and VelocityChange at once (as of the next step). A
    // kinematic body ignores forces. Works before the body's first step too.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // The same, applied at a world position, so the body also starts to turn.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    void onEnable() final;
    void onDisable() final;

private:
    friend class detail::PhysicsScene;
    void push(const Vector3& force, const Vector3* at, ForceMode mode);

    detail::BodyProxy* proxy_ = nullptr;  // owned by the physics world while enabled
    // Held here while no simulated body exists, and the last known values after it goes.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    // Pushes waiting for the next step, as an impulse and the turn it causes.
    Vector3 pendingImpulse_;
    Vector3 pendingAngularImpulse_;
};
KZ_FIELDS(Rigidbody, mass, drag, angularDrag, useGravity, isKinematic, constraints, collisionDetectionMode)

}  // namespace kz
