#pragma once

#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace Trevik {

class PlayerInputTuner;

// The player's yaw: accumulates the horizontal look of the tuner's input and
// turns the body by it directly. Plain object owned by the player.
class TrevikPlayerRotation {
public:
    // `playerTransform` outlives the rotation. Starts at the transform's yaw.
    TrevikPlayerRotation(kz::Transform& playerTransform, PlayerInputTuner* playerInputTuner);

    // Called first in every state update; a tuner that is gone turns nothing.
    void UpdatePlayerRotation();
    void SetRotation(float angle) { LookDirection = angle; }

    // Degrees; not wrapped, so it may pass 360 or go below 0.
    float LookDirection = 0.0f;

private:
    kz::Ref<PlayerInputTuner> _playerInputTuner;
    kz::Transform& _playerTransform;
};

}  // namespace Trevik
