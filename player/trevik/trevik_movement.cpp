/*
 * Each update walks by the stick first, then, on the ground only, reports walk or idle and checks
 * sprint.
 */
#include "player/trevik/trevik_movement.h"

#include "player/trevik/player.h"
#include "player/trevik/player_state_machine.h"

namespace Trevik {

namespace {
// Compared with a squared length, so it stands for a stick length of 0.00001.
constexpr float kStillSqrDistance = 1e-10f;
}  // namespace

void TrevikMovement::Update() {
    PlayerGroundedState::Update();
    MovePlayer();
    // In the air the condition stays as it was, and sprint has to be still held on landing to
    // start the run.
    if (!player.isGrounded()) return;
    const kz::Vector2 move = player.Input().MoveDirection();
    player.ChangeMoveCondition(move.sqrMagnitude() >= kStillSqrDistance ? MoveConditions::Walk
                                                                        : MoveConditions::Idle);
    if (player.Input().IsSprint()) stateMachine.ChangeState(stateMachine.RunState());
}

void TrevikMovement::MovePlayer() {
    const kz::Vector2 move = player.Input().MoveDirection();
    player.Movement().MoveHorizontal({move.x, 0.0f, move.y}, playerData.WalkSpeed);
}

}  // namespace Trevik
