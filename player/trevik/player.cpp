/*
 * Builds the player's parts and drives them each frame. Initialize creates rotation, movement and
 * state machine in that order; update then runs the current state before the movement, so the move
 * uses what the state has just set. The state machine is built last and released first, so its
 * presence means that the other parts exist too.
 */
#include "player/trevik/player.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "player/trevik/character_controller_extensions.h"
#include "player/trevik/player_input_tuner.h"

namespace Trevik {

namespace {
// What a player reads once its tuner is gone: a proxy with no source.
IPlayerInput& noInput() {
    static const SensitiveData kSensitivity;
    static ProxyPlayerInputHandler proxy(kSensitivity);
    return proxy;
}
}  // namespace

void Player::Initialize(PlayerInputTuner* playerInputTuner) {
    const auto warn = [this](const std::string& what) {
        kz::Log::warning("Trevik", "Player on '" + gameObject().name + "': " + what);
    };
    // Lets Initialize be called again: the old parts go before new ones are made.
    release();
    // Stored ahead of the early returns, so Input() works even for a player that stays still.
    inputTuner_ = playerInputTuner;
    if (!playerInputTuner) warn("initialised without a PlayerInputTuner; the player gets no input");
    characterController_ = gameObject().getComponent<kz::CharacterController>();
    audioSource_ = gameObject().getComponent<kz::AudioSource>();
    if (!playerData) {
        warn("playerData is not set; the player stays still");
        return;
    }
    if (!characterController_) {
        warn("no CharacterController on the object; the player stays still");
        return;
    }
    // Movement and states are built on *data_, so this handle stays until release has destroyed
    // them.
    data_ = playerData;
    playerRotation_ = std::make_unique<TrevikPlayerRotation>(transform(), playerInputTuner);
    movement_ = std::make_unique<CharacterControllerMovement>(transform(), *characterController_, *data_);
    stateMachine_ = std::make_unique<PlayerStateMachine>(*this, *data_, *playerRotation_);
}

void Player::update() {
    if (!stateMachine_) return;
    if (PlayerState* state = stateMachine_->CurrentState()) state->Update();
    movement_->MoveUpdate();
}

void Player::onDestroy() {
    release();
}

// The state machine goes first: its current state lets go of the input.
void Player::release() {
    stateMachine_.reset();
    movement_.reset();
    playerRotation_.reset();
    data_ = {};
}

void Player::ChangeMoveCondition(MoveConditions newMoveCondition) {
    if (newMoveCondition == currentMoveCondition_) return;
    // Stored before the event, so a listener asking CurrentMoveCondition gets the new value.
    // Starting from Idle, the calls Walk, Walk, Run raise two events.
    currentMoveCondition_ = newMoveCondition;
    OnMoveCondition.invoke(newMoveCondition);
}

IPlayerInput& Player::Input() const {
    if (PlayerInputTuner* tuner = inputTuner_.get()) return tuner->CurrentPlayerInputHandler();
    return noInput();
}

void Player::SetRotation(float angle) {
    // Before a successful Initialize there is no rotation, and the angle is dropped, not kept for
    // later.
    if (playerRotation_) playerRotation_->SetRotation(angle);
}

void Player::SetPosition(const kz::Vector3& position) {
    if (kz::CharacterController* capsule = characterController_.get())
        CharacterControllerExtensions::Transfer(*capsule, position);
}

bool Player::isGrounded() const {
    const kz::CharacterController* capsule = characterController_.get();
    return capsule && capsule->isGrounded();
}

}  // namespace Trevik
