/*
 * Passes character moves to the physics scene and describes the character as an upright capsule.
 * Without a proxy, Move reports no contact, while teleport still places the object.
 */
#include "platform/physics/character_controller.h"

#include "platform/core/world.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/physics/physics_world.h"

namespace kz {

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!proxy()) return CollisionFlags::None;
    return gameObject().world().service<PhysicsWorld>().scene().move(*this, motion);
}

void CharacterController::teleport(const Vector3& position) {
    transform().setPosition(position);
    // syncCollider gets no position, so the transform has to be written first.
    if (proxy()) gameObject().world().service<PhysicsWorld>().scene().syncCollider(*proxy());
}

void CharacterController::describe(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Capsule;
    out.center = center;
    out.radius = radius;
    out.height = height;
    out.axis = 1;
    out.upright = true;
}

}  // namespace kz
