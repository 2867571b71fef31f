/*
 * Calls one physics hook on the running behaviours of a collider's object and, for triggers and
 * collisions, of its rigid body's object too. Each deliver function picks a hook bit and the call
 * to make; a shared walk finds the behaviours that have that bit and tests the object and the
 * behaviour again before every call, because an earlier hook may have hidden or disabled them.
 */
#include "platform/physics/detail/hook_delivery.h"

#include "platform/core/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collision.h"

namespace kz::detail {

namespace {
// The running behaviours that override `hook`.
template <class Call>
void forEachRunning(GameObject& object, uint32_t hook, bool skipGoing, const Call& call) {
    const auto& components = object.components();
    // By index: a hook may add components to the object. The first is its Transform.
    for (size_t i = 1; i < components.size(); ++i) {
        // Returns rather than continues: the state belongs to the whole object, so no later
        // component could be called either.
        if (!object.activeInHierarchy() || (skipGoing && object.destroyed())) return;
        Component& component = *components[i];
        // Only behaviours have hook bits.
        if (!(component.hooks() & hook)) continue;
        auto& behaviour = static_cast<Behaviour&>(component);
        if (behaviour.isActiveAndEnabled()) call(behaviour);
    }
}

// A collider on the body's own object is visited once, not twice.
template <class Call>
void forSelfAndBody(Collider& self, GameObject* selfBody, uint32_t hook, bool skipGoing, const Call& call) {
    GameObject& own = self.gameObject();
    forEachRunning(own, hook, skipGoing, call);
    if (selfBody && selfBody != &own) forEachRunning(*selfBody, hook, skipGoing, call);
}
}  // namespace

// Without leaving, the walk does not look at whether the object is being destroyed.
void deliverTrigger(TriggerPhase phase, Collider& self, GameObject* selfBody, Collider& other, bool leaving) {
    const uint32_t hook = phase == TriggerPhase::Enter  ? Behaviour::kHookTriggerEnter
                          : phase == TriggerPhase::Stay ? Behaviour::kHookTriggerStay
                                                        : Behaviour::kHookTriggerExit;
    forSelfAndBody(self, selfBody, hook, leaving, [&](Behaviour& b) {
        switch (phase) {
            case TriggerPhase::Enter:
                b.onTriggerEnter(other);
                break;
            case TriggerPhase::Stay:
                b.onTriggerStay(other);
                break;
            case TriggerPhase::Exit:
                b.onTriggerExit(other);
                break;
        }
    });
}

void deliverCollision(Collider& self, GameObject* selfBody, Collision& collision) {
    forSelfAndBody(self, selfBody, Behaviour::kHookCollisionEnter, false,
                   [&](Behaviour& b) { b.onCollisionEnter(collision); });
}

void deliverControllerHit(CharacterController& controller, ControllerHit& hit) {
    forEachRunning(controller.gameObject(), Behaviour::kHookControllerColliderHit, false,
                   [&](Behaviour& b) { b.onControllerColliderHit(hit); });
}

}  // namespace kz::detail
