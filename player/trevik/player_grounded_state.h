#pragma once

#include "player/trevik/player_state.h"

namespace Trevik {

// The steps every state of the player shares: turning with the look input and
// raising Fall and Fell as the capsule leaves and meets the ground.
class PlayerGroundedState : public PlayerState {
public:
    using PlayerState::PlayerState;

    void Update() override;
    // Bound to the input's jump while a state that can jump is current.
    void OnJumpEvent();

protected:
    // Enter and Exit of the states that listen to the jump.
    void subscribeJump();
    void unsubscribeJump();
};

}  // namespace Trevik
