#pragma once

#include "platform/assets/fields.h"
#include "platform/core/vector3.h"
#include "platform/physics/collider.h"

namespace kz {

// Where the capsule touched something during its last move; combine with |.
enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool any(CollisionFlags flags, CollisionFlags which) {
    return (static_cast<int>(flags) & static_cast<int>(which)) != 0;
}

// The character capsule: an upright capsule that gameplay moves by a
// displacement. It stops at solid colliders and slides along them, climbs steps
// up to `stepOffset`, treats slopes steeper than `slopeLimit` as walls, and keeps
// `skinWidth` away from what it touches. It never moves by itself (no gravity)
// and ignores triggers and the colliders on and below its own object. For
// triggers and rays it is a collider like any other.
class CharacterController final : public Collider {
public:
    Vector3 center;                  // the capsule's centre, local to the object
    float radius = 0.5f;             // scaled by the larger of |scale.x| and |scale.z| [Limit: > 0]
    float height = 2.0f;             // whole height, caps included; scaled by |scale.y|
    float slopeLimit = 45.0f;        // steepest walkable slope, degrees [Limit: 0..90]
    float stepOffset = 0.3f;         // tallest step walked onto, units [Limit: >= 0]
    float skinWidth = 0.08f;         // gap kept to other colliders, units [Limit: >= 0]
    float minMoveDistance = 0.001f;  // shorter moves are skipped, units [Limit: >= 0]

    // Moves by `motion` (world units), colliding and sliding; callable any time,
    // in update or fixedUpdate. Calls onControllerColliderHit on this object's
    // components once per collider touched. Does nothing while disabled.
    CollisionFlags Move(const Vector3& motion);
    // Touched walkable ground below during the last move.
    bool isGrounded() const { return grounded_; }
    // The last move's actual displacement over its frame time, units per second.
    Vector3 velocity() const { return velocity_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // Puts the object at `position` and the capsule with it at once, without colliding.
    void teleport(const Vector3& position);

protected:
    void describe(detail::ShapeDesc& out) const override;

private:
    friend class detail::PhysicsScene;
    bool grounded_ = false;
    Vector3 velocity_;
    CollisionFlags flags_ = CollisionFlags::None;
};
KZ_FIELDS(CharacterController, center, radius, height, slopeLimit, stepOffset, skinWidth, minMoveDistance)

}  // namespace kz
