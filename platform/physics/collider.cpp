/*
 * Ties colliders to the physics scene: enabling adds them, disabling removes them, and each
 * describe override fills in the fields its shape kind uses. Queries rely on proxy_ and have
 * fallback answers while it is null.
 */
#include "platform/physics/collider.h"

#include "platform/core/world.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/physics/physics_world.h"

namespace kz {

// The world unregisters every collider (onDisable) before its physics goes, so none is left here.
Collider::~Collider() = default;

void Collider::onEnable() {
    gameObject().world().service<PhysicsWorld>().scene().addCollider(*this);
}

void Collider::onDisable() {
    // Looks the physics world up without requiring it, so disabling also works when there is none.
    if (PhysicsWorld* physics = gameObject().world().findService<PhysicsWorld>())
        physics->scene().removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Null at either step: no proxy while disabled, or a proxy that belongs to no body.
    return proxy_ && proxy_->body ? proxy_->body->rb : nullptr;
}

Bounds Collider::bounds() const {
    if (!proxy_) return {transform().position(), Vector3::zero()};
    return gameObject().world().service<PhysicsWorld>().scene().boundsOf(*proxy_);
}

void BoxCollider::describe(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Box;
    out.center = center;
    out.size = size;
}

void SphereCollider::describe(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Sphere;
    out.center = center;
    out.radius = radius;
}

void CapsuleCollider::describe(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Capsule;
    out.center = center;
    out.radius = radius;
    out.height = height;
    out.axis = direction;
}

void MeshCollider::describe(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Mesh;
    // Hands out the address of the member, not a copy, so the description must not outlive this
    // collider.
    out.mesh = &mesh;
}

void TerrainCollider::describe(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Terrain;
    out.size = size;
    out.heights = &heightmap;
}

}  // namespace kz
