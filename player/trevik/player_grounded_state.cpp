/*
 * Turns the player first each frame, then compares the ground test with the stored move condition
 * and reports a change when the two disagree.
 */
#include "player/trevik/player_grounded_state.h"

#include "player/trevik/player.h"
#include "player/trevik/player_state_machine.h"
#include "player/trevik/trevik_player_rotation.h"

namespace Trevik {

void PlayerGroundedState::Update() {
    playerRotation.UpdatePlayerRotation();
    const bool fall = player.CurrentMoveCondition() == MoveConditions::Fall;
    if (player.isGrounded()) {
        // Only a grounded frame that still reads Fall raises Fell, so walking on the ground raises
        // nothing.
        if (fall) player.ChangeMoveCondition(MoveConditions::Fell);
    } else if (!fall) {
        player.ChangeMoveCondition(MoveConditions::Fall);
    }
}

void PlayerGroundedState::OnJumpEvent() {
    // JumpState() is null when the data lacks Jump; ChangeState then returns false and the current
    // state goes on.
    stateMachine.ChangeState(stateMachine.JumpState());
}

void PlayerGroundedState::subscribeJump() {
    player.Input().OnJumpAction().add(this, &PlayerGroundedState::OnJumpEvent);
}

void PlayerGroundedState::unsubscribeJump() {
    player.Input().OnJumpAction().remove(this, &PlayerGroundedState::OnJumpEvent);
}

}  // namespace Trevik
