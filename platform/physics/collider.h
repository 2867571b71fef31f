#pragma once

#include <cstdint>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/vector3.h"
#include "platform/physics/bounds.h"
#include "platform/physics/height_field.h"
#include "platform/physics/triangle_mesh.h"

namespace kz {

class Rigidbody;
namespace detail {
class PhysicsScene;
struct ColliderProxy;
struct ShapeDesc;
}  // namespace detail

// Base of every collision shape. What a collider meets depends on its object's
// layer (see Physics::IgnoreLayerCollision), its `enabled` flag and `isTrigger`;
// sizes are in the object's local units, scaled by the transform's lossyScale.
// Solid colliders on or below a Rigidbody make up that body's shape.
//
// Triggers: a trigger overlapping another collider calls onTriggerEnter, then
// onTriggerStay every fixed step, then onTriggerExit, with the other collider,
// on the enabled components of both objects (and of the objects of the rigid
// bodies the two sides move with). A static collider (no Rigidbody or
// CharacterController on it or above it, never moved) does not report another
// static one; everything else does. Parts of one rigid body, or of one
// character, never meet. A collider that goes away (disabled, hidden,
// destroyed) ends its overlaps at once: the others hear onTriggerExit while it
// is still alive, and objects being destroyed hear nothing. Each step's calls
// go out as every exit, then every enter, then every stay, each in the order
// the colliders were first enabled.
class Collider : public Behaviour {
public:
    ~Collider() override;

    // A trigger volume reports overlaps instead of blocking.
    bool isTrigger = false;

    // The enabled Rigidbody this collider moves with; null for a free collider or while disabled.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape as the physics world has it; an empty box
    // at the object's position while the collider is disabled.
    Bounds bounds() const;

    void onEnable() final;
    void onDisable() final;

protected:
    // The shape this collider stands for, in its own local units.
    virtual void describe(detail::ShapeDesc& out) const = 0;
    // The physics world's record of it; null while disabled.
    detail::ColliderProxy* proxy() const { return proxy_; }

private:
    friend class detail::PhysicsScene;
    detail::ColliderProxy* proxy_ = nullptr;  // owned by the physics world while enabled
    // Kept across disabling and enabling: the collider's place in callback order, and
    // whether it is known to move.
    uint32_t seq_ = 0;
    bool moved_ = false;
};
KZ_FIELDS(Collider, isTrigger)

// A box of `size` around `center`.
class BoxCollider final : public Collider {
public:
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};  // edge lengths [Limit: >= 0]

protected:
    void describe(detail::ShapeDesc& out) const override;
};
KZ_FIELDS_BASE(BoxCollider, Collider, center, size)

// A ball; its radius is scaled by the largest of the three scale factors.
class SphereCollider final : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;  // [Limit: >= 0]

protected:
    void describe(detail::ShapeDesc& out) const override;
};
KZ_FIELDS_BASE(SphereCollider, Collider, center, radius)

// A capsule along local x, y or z: `height` is its whole length, caps included
// (a height below twice the radius makes a ball). The radius is scaled by the
// larger of the two other axes' scale factors.
class CapsuleCollider final : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;  // [Limit: >= 0]
    float height = 2.0f;  // [Limit: >= 0]
    int direction = 1;    // 0 x, 1 y, 2 z

protected:
    void describe(detail::ShapeDesc& out) const override;
};
KZ_FIELDS_BASE(CapsuleCollider, Collider, center, radius, height, direction)

// Triangles, for level geometry; it never joins a rigid body and blocks from both
// sides. Changes to `mesh` take effect when the collider is next enabled.
class MeshCollider final : public Collider {
public:
    TriangleMesh mesh;

protected:
    void describe(detail::ShapeDesc& out) const override;
};
KZ_FIELDS_BASE(MeshCollider, Collider, mesh)

// Ground from a height field whose corner is at the object's position: it spans
// `size.x` across, `size.z` along, and a height sample of 1 stands `size.y` high.
// Changes to `heightmap` take effect when the collider is next enabled.
class TerrainCollider final : public Collider {
public:
    Vector3 size{100.0f, 10.0f, 100.0f};  // [Limit: > 0 across and along]
    HeightField heightmap;

protected:
    void describe(detail::ShapeDesc& out) const override;
};
KZ_FIELDS_BASE(TerrainCollider, Collider, size, heightmap)

}  // namespace kz
