/*
 * Builds the states the data allows, enters the walk state and from then on swaps states through
 * ChangeState. The states are built once and reused, so their fields outlast a visit.
 */
#include "player/trevik/player_state_machine.h"

namespace Trevik {

PlayerStateMachine::PlayerStateMachine(Player& player, const PlayerData& playerData,
                                       TrevikPlayerRotation& playerRotation) {
    movementState_ = std::make_unique<TrevikMovement>(player, *this, playerData, playerRotation);
    // A state left out stays null, which ChangeState turns down, so callers can pass RunState() or
    // JumpState() unchecked.
    if (HasState(playerData.AvailablePlayerStates, PlayerStates::Run))
        runState_ = std::make_unique<TrevikRun>(player, *this, playerData, playerRotation);
    if (HasState(playerData.AvailablePlayerStates, PlayerStates::Jump))
        jumpState_ = std::make_unique<TrevikJump>(player, *this, playerData, playerRotation);
    Start(movementState_.get());
}

// The current state lets go of the input before the states go.
PlayerStateMachine::~PlayerStateMachine() {
    if (currentState_) currentState_->Exit();
}

// Exits nothing first, so it suits a machine with no current state; later changes go through
// ChangeState.
void PlayerStateMachine::Start(PlayerState* startingState) {
    currentState_ = startingState;
    if (currentState_) currentState_->Enter();
}

bool PlayerStateMachine::ChangeState(PlayerState* newState) {
    if (!newState || !newState->IsChanged()) return false;
    if (currentState_) currentState_->Exit();
    // Set before Enter, so a state that asks the machine during its own Enter finds itself
    // current.
    currentState_ = newState;
    currentState_->Enter();
    return true;
}

}  // namespace Trevik
