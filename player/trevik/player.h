#pragma once

#include <memory>

#include "platform/assets/data_asset.h"
#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/physics/character_controller.h"
#include "player/trevik/character_controller_movement.h"
#include "player/trevik/i_player_input.h"
#include "player/trevik/move_conditions.h"
#include "player/trevik/player_data.h"
#include "player/trevik/player_state_machine.h"
#include "player/trevik/trevik_player_rotation.h"

namespace Trevik {

class PlayerInputTuner;

// The first-person player: its state machine turns the tuner's input into
// speeds, its movement moves the character capsule on its object once a frame,
// and every change of its visible movement is published for the head motion.
// It does nothing until the bootstrap initialises it.
class Player : public kz::Behaviour {
public:
    kz::Event<MoveConditions> OnMoveCondition;
    kz::DataAsset<PlayerData> playerData;  // scene-set

    // Takes the capsule and audio source of this object and builds the
    // rotation, the movement and the state machine (in the walk state). A
    // player without its data or capsule warns and stays still.
    void Initialize(PlayerInputTuner* playerInputTuner);
    void update() override;
    void onDestroy() override;

    // Stores and publishes a condition that differs from the current one.
    void ChangeMoveCondition(MoveConditions newMoveCondition);
    MoveConditions CurrentMoveCondition() const { return currentMoveCondition_; }
    // The tuner's proxy; an input that reads nothing once the tuner is gone.
    IPlayerInput& Input() const;
    // The yaw in degrees; the camera's pitch is left alone.
    void SetRotation(float angle);
    // Moves the capsule to `position` at once, without colliding.
    void SetPosition(const kz::Vector3& position);

    bool initialized() const { return stateMachine_ != nullptr; }
    PlayerStateMachine* StateMachine() const { return stateMachine_.get(); }
    IMovement& Movement() const { return *movement_; }
    TrevikPlayerRotation* playerRotation() const { return playerRotation_.get(); }
    kz::CharacterController* characterController() const { return characterController_.get(); }
    kz::AudioSource* audioSource() const { return audioSource_.get(); }
    // The capsule's ground flag from its last move.
    bool isGrounded() const;

private:
    void release();

    kz::Ref<kz::CharacterController> characterController_;
    kz::Ref<kz::AudioSource> audioSource_;
    kz::Ref<PlayerInputTuner> inputTuner_;
    // The data the states were built with, kept while they run.
    kz::DataAsset<PlayerData> data_;
    MoveConditions currentMoveCondition_ = MoveConditions::Idle;
    std::unique_ptr<IMovement> movement_;
    std::unique_ptr<TrevikPlayerRotation> playerRotation_;
    std::unique_ptr<PlayerStateMachine> stateMachine_;
};
KZ_FIELDS(Player, playerData)

}  // namespace Trevik
