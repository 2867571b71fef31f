#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/vector3.h"
#include "platform/physics/detail/shape_desc.h"
#include "platform/physics/rigidbody.h"

namespace kz {
class Collider;
class Transform;
}  // namespace kz

namespace kz::detail {

// What the user index of a Bullet collision object says its user pointer is.
enum ObjectTag : int { kColliderObject = 1, kBodyObject = 2 };

// A Bullet shape with the data it reads from (mesh vertices and indices, terrain heights).
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;  // null when the collider's data makes no shape
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::vector<float> floats;
    std::vector<int> indices;
};

struct BodyProxy;

// The physics world's record of one enabled collider.
struct ColliderProxy {
    Collider* collider = nullptr;
    uint32_t seq = 0;  // order of first registration: the stable key of its pairs
    size_t slot = 0;   // place in the scene's list
    ShapeDesc desc;    // what the shape was built from
    Vector3 scale;
    ScaledShape scaled;
    BuiltShape built;
    // Its own Bullet object; null while it is part of a body's shape, or has no shape.
    std::unique_ptr<btCollisionObject> object;
    BodyProxy* body = nullptr;    // the rigid body it moves with
    bool inCompound = false;      // a solid part of that body's shape
    Transform* parent = nullptr;  // the parent it had when its body was last looked up
    uint64_t version = 0;         // transform version last taken over
    int layer = 0;
    bool trigger = false;
    bool moving = false;     // not static: moved, or with a body or character capsule on or above it
    bool character = false;  // the capsule of a CharacterController
    // The character capsule on this object or above it (itself for a capsule): they never meet.
    const Collider* owner = nullptr;
    int pairs = 0;  // overlaps and contacts being tracked
};

// Rigid body fields as last handed to Bullet.
struct BodySettings {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    bool operator==(const BodySettings&) const = default;
};

// The physics world's record of one enabled Rigidbody.
struct BodyProxy {
    Rigidbody* rb = nullptr;
    size_t slot = 0;
    std::unique_ptr<btCompoundShape> compound;  // the solid colliders on and below it
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> attached;  // every collider moving with it, solid or trigger
    BodySettings applied;
    uint64_t version = 0;
    int layer = 0;
    Vector3 preStepVelocity;  // for collisions' relative velocity
    btTransform preStepPose;  // where the step began, for the sweep of a continuous body
    bool dynamic() const { return !applied.isKinematic; }
};

}  // namespace kz::detail
