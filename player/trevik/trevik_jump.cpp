#include "player/trevik/trevik_jump.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/physics.h"
#include "player/stamina.h"
#include "player/trevik/character_controller_extensions.h"
#include "player/trevik/player.h"
#include "player/trevik/player_state_machine.h"

namespace Trevik {

namespace {
constexpr kz::Vector3 kUp{0.0f, 1.0f, 0.0f};
constexpr kz::Vector3 kDown{0.0f, -1.0f, 0.0f};
// The capsule rests right on the floor, and a ray starting on a surface does
// not hit it: the ground ray starts this far inside the capsule instead.
constexpr float kRayLift = 0.01f;
}  // namespace

void TrevikJump::Enter() {
    playerFall = false;
    // Negated so the stall test cannot match on the first frame (except at a height of 0).
    oldPlayerPositionY = -player.transform().position().y;
    lifted_ = Jump();
}

bool TrevikJump::Jump() {
    if (!IsGround()) return false;
    player.Movement().MoveVertical(kUp, playerData.JumpForce);
    player.ChangeMoveCondition(MoveConditions::Jump);
    PlaySound(playerData.JumpSFX);
    if (Stamina* stamina = Stamina::instance.get())
        if (kz::AudioSource* sound = stamina->jumpSound.get()) sound->Play();
    return true;
}

bool TrevikJump::IsGround() const {
    const kz::CharacterController* capsule = player.characterController();
    if (!capsule) return false;
    const kz::Vector3 under = CharacterControllerExtensions::GetUnderPosition(*capsule);
    return kz::Physics::Raycast(under + kz::Vector3{0.0f, kRayLift, 0.0f}, kDown,
                                playerData.UnderRayDistance + kRayLift);
}

void TrevikJump::Update() {
    PlayerGroundedState::Update();
    const float height = player.transform().position().y;
    // Stuck against a ceiling: drop the lift and fall back.
    if (height == oldPlayerPositionY) player.Movement().MoveVertical(kz::Vector3{}, 1.0f);
    // A jump that found no ground under it has no flight to wait for.
    if (player.isGrounded() && (playerFall || !lifted_))
        stateMachine.ChangeState(stateMachine.MovementState());
    if (!player.isGrounded()) playerFall = true;
    oldPlayerPositionY = height;
}

}  // namespace Trevik
