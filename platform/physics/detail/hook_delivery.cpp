#include "platform/physics/detail/hook_delivery.h"

#include "platform/core/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collision.h"

namespace kz::detail {

namespace {
template <class Call>
void forEachRunning(GameObject& object, bool skipGoing, const Call& call) {
    const auto& components = object.components();
    // By index: a hook may add components to the object. The first is its Transform.
    for (size_t i = 1; i < components.size(); ++i) {
        if (!object.activeInHierarchy() || (skipGoing && object.destroyed())) return;
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (behaviour && behaviour->isActiveAndEnabled()) call(*behaviour);
    }
}

template <class Call>
void forSelfAndBody(Collider& self, GameObject* selfBody, bool skipGoing, const Call& call) {
    GameObject& own = self.gameObject();
    forEachRunning(own, skipGoing, call);
    if (selfBody && selfBody != &own) forEachRunning(*selfBody, skipGoing, call);
}
}  // namespace

void deliverTrigger(TriggerPhase phase, Collider& self, GameObject* selfBody, Collider& other, bool leaving) {
    forSelfAndBody(self, selfBody, leaving, [&](Behaviour& b) {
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
    forSelfAndBody(self, selfBody, false, [&](Behaviour& b) { b.onCollisionEnter(collision); });
}

void deliverControllerHit(CharacterController& controller, ControllerHit& hit) {
    forEachRunning(controller.gameObject(), false, [&](Behaviour& b) { b.onControllerColliderHit(hit); });
}

}  // namespace kz::detail
