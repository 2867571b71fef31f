#pragma once

#include "player/trevik/player_grounded_state.h"

namespace Trevik {

// The walk state, where the player starts: walks where the stick points at
// the full walk speed, and runs while sprint is held.
class TrevikMovement final : public PlayerGroundedState {
public:
    using PlayerGroundedState::PlayerGroundedState;

    void Enter() override { subscribeJump(); }
    void Exit() override { unsubscribeJump(); }
    void Update() override;

private:
    void MovePlayer();
};

}  // namespace Trevik
