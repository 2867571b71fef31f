/*
 * Stores horizontal and vertical speeds as they are requested and spends them in a single capsule
 * move per MoveUpdate. Gravity runs first there, so the move already uses this frame's vertical
 * speed. While airborne with gravity unlocked, horizontal requests are dropped and the stored ones
 * carry on.
 */
#include "player/trevik/character_controller_movement.h"

#include "platform/core/time.h"

namespace Trevik {

namespace {
// A grounded capsule is pressed lightly down so the next move still finds the floor.
constexpr float kGroundedVerticalSpeed = -0.01f;
}  // namespace

CharacterControllerMovement::CharacterControllerMovement(kz::Transform& player,
                                                         kz::CharacterController& characterController,
                                                         const PlayerData& playerData)
    : _characterController(&characterController), _player(player), _playerData(playerData) {}

void CharacterControllerMovement::MoveHorizontal(const kz::Vector3& direction, float speed) {
    const kz::Vector3 normalized = direction.normalized();
    if (!grounded() && !isLockGravity_) return;
    _lastDirection = normalized;
    _lastSpeed = speed;
    // Stored in world space, so turning later does not bend it; _lastDirection stays local for air
    // control, which does follow turns.
    _moveDirection = _player.TransformDirection({normalized.x, 0.0f, normalized.z}) * speed;
}

void CharacterControllerMovement::MoveVertical(const kz::Vector3& direction, float speed) {
    _verticalDirection = direction.normalized().y * speed;
}

void CharacterControllerMovement::MoveUpdate() {
    kz::CharacterController* capsule = _characterController.get();
    if (!capsule) return;
    Gravity();
    capsule->Move(GetPlayerDirection());
}

void CharacterControllerMovement::Gravity() {
    if (isLockGravity_) return;
    // Only the change from air to ground resets the speed, wiping out what the fall built up.
    if (grounded()) {
        // Later grounded frames keep a take-off speed set this frame until the move.
        if (!_isGrounded) _verticalDirection = kGroundedVerticalSpeed;
        _isGrounded = true;
    } else {
        _isGrounded = false;
        // A positive Gravity pulls down: 10 over a 0.02 s frame takes 0.2 off the speed.
        _verticalDirection -= _playerData.Gravity * kz::Time::deltaTime();
    }
}

kz::Vector3 CharacterControllerMovement::GetPlayerDirection() const {
    const float dt = kz::Time::deltaTime();
    if (grounded() || !_playerData.AirControl || isLockGravity_)
        return kz::Vector3{_moveDirection.x, _verticalDirection, _moveDirection.z} * dt;
    const kz::Vector3 flight = _player.TransformDirection(_lastDirection);
    return kz::Vector3{flight.x * _lastSpeed, _verticalDirection, flight.z * _lastSpeed} * dt;
}

}  // namespace Trevik
