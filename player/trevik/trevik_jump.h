#pragma once

#include "player/trevik/player_grounded_state.h"

namespace Trevik {

// The jump state: lifts off when the ground ray finds ground under the capsule
// and flies without steering until the capsule lands after being airborne.
class TrevikJump final : public PlayerGroundedState {
public:
    using PlayerGroundedState::PlayerGroundedState;

    void Enter() override;
    void Update() override;

    // Whether the ground ray under the capsule hits anything.
    bool IsGround() const;

private:
    // True when the lift was applied.
    bool Jump();

    float oldPlayerPositionY = 0.0f;
    bool playerFall = false;
    bool lifted_ = false;
};

}  // namespace Trevik
