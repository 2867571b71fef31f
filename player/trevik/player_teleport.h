#pragma once

#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "player/trevik/interact_trigger.h"

namespace Trevik {

// Sends the player who enters to a point, facing a given yaw; the camera's
// pitch is kept.
class PlayerTeleport : public InteractTrigger {
public:
    kz::Ref<kz::Transform> teleportPoint;  // scene-set
    float playerRotationAngle = 0.0f;      // yaw on arrival, degrees, scene-set

    void awake() override;

protected:
    void TriggerAction(kz::Collider& other) override;
};
KZ_FIELDS(PlayerTeleport, teleportPoint, playerRotationAngle)

}  // namespace Trevik
