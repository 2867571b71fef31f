#include "player/trevik/trevik_push_object.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace Trevik {

void TrevikPushObject::onControllerColliderHit(kz::ControllerHit& hit) {
    kz::Rigidbody* body = hit.rigidbody();
    if (!body || body->isKinematic) return;
    const kz::Vector3 from = transform().position();
    // normalized() is zero for a body at the player's own position: no push.
    const kz::Vector3 away = (hit.transform()->position() - from).normalized();
    if (away == kz::Vector3{}) return;
    body->AddForceAtPosition(away * forcePush, from, kz::ForceMode::Impulse);
}

}  // namespace Trevik
