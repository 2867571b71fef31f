/*
 * Finds the object, transform and rigid body behind a contact through its collider reference. Both
 * contact types share the same helpers, which look things up at each call, so the answer follows
 * the collider's present state.
 */
#include "platform/physics/collision.h"

#include "platform/core/game_object.h"
#include "platform/physics/character_controller.h"

namespace kz {

namespace {
GameObject* objectOf(const Ref<Collider>& c) {
    return c ? &c->gameObject() : nullptr;
}
Transform* transformOf(const Ref<Collider>& c) {
    return c ? &c->transform() : nullptr;
}
// Null can mean an empty reference or a collider that has no body at the moment.
Rigidbody* bodyOf(const Ref<Collider>& c) {
    return c ? c->attachedRigidbody() : nullptr;
}
}  // namespace

GameObject* Collision::gameObject() const {
    return objectOf(collider);
}
Transform* Collision::transform() const {
    return transformOf(collider);
}
Rigidbody* Collision::rigidbody() const {
    return bodyOf(collider);
}

GameObject* ControllerHit::gameObject() const {
    return objectOf(collider);
}
Transform* ControllerHit::transform() const {
    return transformOf(collider);
}
Rigidbody* ControllerHit::rigidbody() const {
    return bodyOf(collider);
}

}  // namespace kz
