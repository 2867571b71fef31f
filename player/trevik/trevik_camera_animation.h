#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "player/trevik/move_conditions.h"
#include "player/trevik/player.h"

namespace Trevik {

// The head motion of the camera rig: blends the rig's animator between
// standing, walking and running bob from the player's move conditions, fires
// the jump, and plays the landing jolt after a fall of at least
// `timeToFallAnimation`.
class TrevikCameraAnimation : public kz::Behaviour {
public:
    static constexpr const char* MoveParameterName = "Move";
    static constexpr const char* JumpNameAnimation = "Jump";
    static constexpr const char* FellNameAnimation = "Fell";

    kz::Ref<Player> player;             // scene-set
    float changeAnimationSpeed = 3.0f;  // fraction of the blend's way covered per second
    float timeToFallAnimation = 0.6f;   // seconds in the air before a landing jolts

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    void OnMoveAnimation(MoveConditions condition);

    float blendAnimation() const { return blendAnimation_; }
    float currentBlendAnimation() const { return currentBlendAnimation_; }
    float fallTime() const { return fallTime_; }

private:
    float blendAnimation_ = 0.0f;
    float currentBlendAnimation_ = 0.0f;
    float fallTime_ = 0.0f;  // seconds; runs from the first airborne frame
    kz::Ref<kz::Animator> cameraAnimator;
    kz::Ref<Player> subscribed_;
};
KZ_FIELDS(TrevikCameraAnimation, player, changeAnimationSpeed, timeToFallAnimation)

}  // namespace Trevik
