/*
 * Drives the head animator from the player's movement conditions. OnMoveAnimation turns a
 * condition into a target blend, a trigger or a change of the fall clock, and lateUpdate eases the
 * current blend toward the target.
 */
#include "player/trevik/trevik_camera_animation.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace Trevik {

void TrevikCameraAnimation::awake() {
    cameraAnimator = gameObject().getComponent<kz::Animator>();
    fallTime_ = 0.0f;
    const auto warn = [this](const char* what) {
        kz::Log::warning("Trevik", "TrevikCameraAnimation on '" + gameObject().name + "': " + what);
    };
    if (!cameraAnimator) warn("no Animator on the object; the head does not move");
    if (!player) warn("player is not set; the head does not follow the movement");
}

void TrevikCameraAnimation::onEnable() {
    // Kept apart from `player`, so that onDisable removes the listener from the object it was
    // added to even if `player` has changed since.
    subscribed_ = player;
    if (Player* p = subscribed_.get()) p->OnMoveCondition.add(this, &TrevikCameraAnimation::OnMoveAnimation);
}

void TrevikCameraAnimation::onDisable() {
    if (Player* p = subscribed_.get())
        p->OnMoveCondition.remove(this, &TrevikCameraAnimation::OnMoveAnimation);
    subscribed_ = {};
}

void TrevikCameraAnimation::OnMoveAnimation(MoveConditions condition) {
    switch (condition) {
        case MoveConditions::Idle:
        case MoveConditions::Climb:
        case MoveConditions::Sit:
            blendAnimation_ = 0.0f;
            break;
        case MoveConditions::Walk:
            blendAnimation_ = 0.5f;
            break;
        case MoveConditions::Run:
            blendAnimation_ = 1.0f;
            break;
        case MoveConditions::Jump:
            if (kz::Animator* animator = cameraAnimator.get()) animator->SetTrigger(JumpNameAnimation);
            break;
        case MoveConditions::Fell:
            // The landing plays only after a long enough fall: with a limit of 0.5, a fall of 0.2
            // seconds just resets the clock.
            if (fallTime_ >= timeToFallAnimation)
                if (kz::Animator* animator = cameraAnimator.get()) animator->Restart(FellNameAnimation);
            fallTime_ = 0.0f;
            break;
        case MoveConditions::Fall:
            // Starts the fall clock; lateUpdate keeps it running.
            fallTime_ += kz::Time::deltaTime();
            break;
        case MoveConditions::Lean:
            break;
    }
}

void TrevikCameraAnimation::lateUpdate() {
    const float dt = kz::Time::deltaTime();
    // Each frame covers a share of the remaining gap: with dt 0.02 and speed 5 the share is 0.1,
    // so a blend going from 0 to 1 reads 0.1, then 0.19.
    currentBlendAnimation_ = kz::Mathf::Clamp01(
        kz::Mathf::Lerp(currentBlendAnimation_, blendAnimation_, dt * changeAnimationSpeed));
    if (kz::Animator* animator = cameraAnimator.get())
        animator->SetFloat(MoveParameterName, currentBlendAnimation_);
    // Runs only once a Fall has made the clock positive; Fell stops it by setting it to zero.
    if (fallTime_ > 0.0f) fallTime_ += dt;
}

}  // namespace Trevik
