#pragma once

#include <cstdint>

namespace kz {

namespace detail {
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};
}  // namespace detail

// Frame timing, read by gameplay; written only by the World's frame loop.
class Time {
public:
    // Scaled seconds of this frame; inside fixedUpdate and physics callbacks, the fixed step.
    static float deltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
    // Seconds of this frame ignoring the time scale (still capped at maximumDeltaTime).
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    // Seconds per fixed step [Limit: > 0]; 0.02 by default.
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static void setFixedDeltaTime(float seconds);
    // Longest frame the fixed-step catch-up will simulate, in seconds; 1/3 by default.
    static float maximumDeltaTime() { return s.maximumDeltaTime; }
    static void setMaximumDeltaTime(float seconds);
    // Multiplier of scaled time [Limit: >= 0]; 0 freezes waits, fixed steps and scaled motion.
    static float timeScale() { return s.timeScale; }
    static void setTimeScale(float scale);
    // Scaled seconds since the world started; inside a fixed step, the time of that step.
    static double time() { return s.inFixedStep ? s.fixedTime : s.time; }
    static double unscaledTime() { return s.unscaledTime; }
    static double fixedTime() { return s.fixedTime; }
    // Frames stepped so far; the first step is frame 1.
    static int64_t frameCount() { return s.frameCount; }
    static bool inFixedStep() { return s.inFixedStep; }

    // Back to the defaults of a freshly started game (tests, new worlds).
    static void reset() { s = State{}; }

private:
    friend class World;
    using State = detail::TimeState;
    static inline State s{};
};

}  // namespace kz
