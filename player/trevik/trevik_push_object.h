#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/physics/collision.h"

namespace Trevik {

// Shoves the loose rigid bodies the player's capsule walks into, away from the player.
class TrevikPushObject : public kz::Behaviour {
public:
    float forcePush = 0.0f;  // impulse per push, scene-set

    void onControllerColliderHit(kz::ControllerHit& hit) override;
};
KZ_FIELDS(TrevikPushObject, forcePush)

}  // namespace Trevik
