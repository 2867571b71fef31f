#include "player/trevik/trevik_run.h"

#include "player/trevik/player.h"
#include "player/trevik/player_state_machine.h"

namespace Trevik {

void TrevikRun::Update() {
    PlayerGroundedState::Update();
    RunPlayer();
    // The frame that lets go of sprint still finishes as a run.
    if (!player.Input().IsSprint()) stateMachine.ChangeState(stateMachine.MovementState());
    if (player.isGrounded()) player.ChangeMoveCondition(MoveConditions::Run);
}

void TrevikRun::RunPlayer() {
    player.Movement().MoveHorizontal({0.0f, 0.0f, 1.0f}, playerData.RunSpeed);
}

}  // namespace Trevik
