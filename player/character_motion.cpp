/*
 * Computes vertical speed with its two timers, eases horizontal speed and limits angles, keeping
 * no state of its own. VerticalMotion is passed by value but holds references, so
 * stepJumpAndGravity changes the caller's fields.
 */
#include "player/character_motion.h"

#include "platform/core/mathf.h"

JumpStep stepJumpAndGravity(bool grounded, bool& jump, VerticalMotion state, const JumpTuning& tuning,
                            float dt) {
    JumpStep step;
    if (grounded) {
        state.fallTimeoutDelta = tuning.FallTimeout;
        // Keeps the capsule pressed to the ground instead of letting the speed build up.
        if (state.verticalVelocity < 0.0f) state.verticalVelocity = -2.0f;
        // Take-off leaves `jump` set; the first airborne step clears it and rewinds the jump
        // timeout.
        if (jump && state.jumpTimeoutDelta <= 0.0f) {
            // The take-off speed that just reaches JumpHeight: 1.2 with Gravity -15 gives sqrt(36)
            // = 6. Gravity must be negative for a positive height.
            state.verticalVelocity = kz::Mathf::Sqrt(tuning.JumpHeight * -2.0f * tuning.Gravity);
            step.jumped = true;
        }
        if (state.jumpTimeoutDelta >= 0.0f) state.jumpTimeoutDelta -= dt;
    } else {
        state.jumpTimeoutDelta = tuning.JumpTimeout;
        if (state.fallTimeoutDelta >= 0.0f)
            state.fallTimeoutDelta -= dt;
        else
            step.freeFall = true;
        jump = false;
    }
    if (state.verticalVelocity < tuning.terminalVelocity) state.verticalVelocity += tuning.Gravity * dt;
    return step;
}

float approachSpeed(float currentHorizontalSpeed, float targetSpeed, float inputMagnitude, float rate) {
    constexpr float speedOffset = 0.1f;
    if (currentHorizontalSpeed >= targetSpeed - speedOffset &&
        currentHorizontalSpeed <= targetSpeed + speedOffset)
        return targetSpeed;
    const float speed = kz::Mathf::Lerp(currentHorizontalSpeed, targetSpeed * inputMagnitude, rate);
    return kz::Mathf::Round(speed * 1000.0f) / 1000.0f;
}

float ClampAngle(float angle, float min, float max) {
    // For example, 370 becomes 10 before the clamp.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return kz::Mathf::Clamp(angle, min, max);
}
