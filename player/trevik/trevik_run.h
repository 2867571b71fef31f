#pragma once

#include "player/trevik/player_grounded_state.h"

namespace Trevik {

// The run state: straight ahead at the run speed, whatever the stick says,
// until sprint is let go.
class TrevikRun final : public PlayerGroundedState {
public:
    using PlayerGroundedState::PlayerGroundedState;

    void Enter() override { subscribeJump(); }
    void Exit() override { unsubscribeJump(); }
    void Update() override;

private:
    void RunPlayer();
};

}  // namespace Trevik
