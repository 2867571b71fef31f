#pragma once

#include <memory>

#include "player/trevik/player_data.h"
#include "player/trevik/player_state.h"
#include "player/trevik/trevik_jump.h"
#include "player/trevik/trevik_movement.h"
#include "player/trevik/trevik_run.h"

namespace Trevik {

// The player's states: walk always, run and jump when the data makes them
// available. Starts in the walk state.
class PlayerStateMachine {
public:
    PlayerStateMachine(Player& player, const PlayerData& playerData, TrevikPlayerRotation& playerRotation);
    ~PlayerStateMachine();
    PlayerStateMachine(const PlayerStateMachine&) = delete;
    PlayerStateMachine& operator=(const PlayerStateMachine&) = delete;

    // Makes `startingState` current and enters it.
    void Start(PlayerState* startingState);
    // False, and nothing changes, for an absent state or one that refuses;
    // otherwise exits the current state and enters the new one (the current
    // state itself is exited and entered again).
    bool ChangeState(PlayerState* newState);

    PlayerState* CurrentState() const { return currentState_; }
    TrevikMovement* MovementState() const { return movementState_.get(); }
    TrevikRun* RunState() const { return runState_.get(); }     // null without Run
    TrevikJump* JumpState() const { return jumpState_.get(); }  // null without Jump

private:
    std::unique_ptr<TrevikMovement> movementState_;
    std::unique_ptr<TrevikRun> runState_;
    std::unique_ptr<TrevikJump> jumpState_;
    PlayerState* currentState_ = nullptr;
};

}  // namespace Trevik
