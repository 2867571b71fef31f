/*
 * Sums horizontal look into a yaw and writes it to the body's local rotation.
 */
#include "player/trevik/trevik_player_rotation.h"

#include "player/trevik/player_input_tuner.h"
#include "player/trevik/rotate_helper.h"

namespace Trevik {

// Starting from the body's own yaw keeps the first update from snapping it to 0.
TrevikPlayerRotation::TrevikPlayerRotation(kz::Transform& playerTransform, PlayerInputTuner* playerInputTuner)
    : LookDirection(playerTransform.localEulerAngles().y),
      _playerInputTuner(playerInputTuner),
      _playerTransform(playerTransform) {}

void TrevikPlayerRotation::UpdatePlayerRotation() {
    if (PlayerInputTuner* tuner = _playerInputTuner.get())
        LookDirection += tuner->CurrentPlayerInputHandler().CalculatedHorizontalLookDirection();
    // Written even without a tuner, so an angle from SetRotation still takes effect.
    _playerTransform.setLocalRotation(
        RotateHelper::SmoothRotateHorizontal(_playerTransform.localRotation(), 0.0f, LookDirection, 0.0f));
}

}  // namespace Trevik
