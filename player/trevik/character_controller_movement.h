#pragma once

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/core/vector3.h"
#include "platform/physics/character_controller.h"
#include "player/trevik/i_movement.h"
#include "player/trevik/player_data.h"

namespace Trevik {

// Moves the player's capsule: horizontal speed is taken only on the ground (or
// with gravity locked), so in the air the last ground velocity carries on,
// steered by the body's yaw when the data allows air control.
class CharacterControllerMovement final : public IMovement {
public:
    // `player` and `playerData` outlive the movement (both belong to the player).
    CharacterControllerMovement(kz::Transform& player, kz::CharacterController& characterController,
                                const PlayerData& playerData);

    bool IsLockGravity() const override { return isLockGravity_; }
    void SetLockGravity(bool isLock) override { isLockGravity_ = isLock; }
    void MoveHorizontal(const kz::Vector3& direction, float speed) override;
    void MoveVertical(const kz::Vector3& direction, float speed) override;
    void MoveUpdate() override;

    float verticalSpeed() const { return _verticalDirection; }

private:
    void Gravity();
    kz::Vector3 GetPlayerDirection() const;
    bool grounded() const {
        const kz::CharacterController* capsule = _characterController.get();
        return capsule && capsule->isGrounded();
    }

    bool isLockGravity_ = false;
    kz::Ref<kz::CharacterController> _characterController;
    kz::Transform& _player;
    kz::Vector3 _moveDirection;  // world-space horizontal velocity
    const PlayerData& _playerData;
    bool _isGrounded = false;         // the capsule's ground flag as gravity last saw it
    float _verticalDirection = 0.0f;  // units per second
    kz::Vector3 _lastDirection;       // the last normalised local move direction
    float _lastSpeed = 0.0f;
};

}  // namespace Trevik
