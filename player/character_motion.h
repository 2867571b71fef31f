#pragma once

// The motion rules the third- and first-person controllers share.

// The tuning of a jump and of the fall after it.
struct JumpTuning {
    float JumpHeight;
    float Gravity;
    float JumpTimeout;
    float FallTimeout;
    float terminalVelocity;
};

// The vertical state a controller keeps between frames.
struct VerticalMotion {
    float& verticalVelocity;
    float& jumpTimeoutDelta;
    float& fallTimeoutDelta;
};

// What one frame of jumping and falling did, for animation parameters.
struct JumpStep {
    bool jumped = false;    // took off this frame
    bool freeFall = false;  // in the air past the fall timeout
};

// One frame: on the ground a pressed jump takes off once the jump timeout has
// run out and the fall timeout rewinds; in the air the jump timeout rewinds,
// the fall timeout runs and a jump pressed mid-air is dropped so it cannot fire
// on landing. Gravity pulls below the terminal speed.
JumpStep stepJumpAndGravity(bool grounded, bool& jump, VerticalMotion state, const JumpTuning& tuning,
                            float dt);

// The horizontal speed of a frame: outside a band of 0.1 around the target the
// speed eases from the current one by `rate` (kept to three decimals), inside
// it the target holds.
float approachSpeed(float currentHorizontalSpeed, float targetSpeed, float inputMagnitude, float rate);

// One wrap into (-360, 360], then the clamp.
float ClampAngle(float angle, float min, float max);
