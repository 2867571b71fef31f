#include "platform/core/mathf.h"

#include <string>

#include "platform/core/log.h"

namespace kz {

float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Mathf::Round(float f) {
    // Explicit rather than nearbyint so the result never depends on the FPU rounding mode.
    float lower = std::floor(f);
    float fraction = f - lower;  // Exact for floats.
    float rounded = lower;
    if (fraction > 0.5f || (fraction == 0.5f && std::fmod(lower, 2.0f) != 0.0f)) rounded = lower + 1.0f;
    // Keeps the sign of values that round to zero (-0.4 -> -0).
    return rounded == 0.0f ? std::copysign(0.0f, f) : rounded;
}

namespace {

// Float to int without undefined behaviour: saturates, NaN gives 0.
int saturatingInt(float f) {
    constexpr float kIntLimit = 2147483648.0f;  // 2^31, exact in float.
    if (std::isnan(f)) return 0;
    if (f >= kIntLimit) return std::numeric_limits<int>::max();
    if (f < -kIntLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

}  // namespace

int Mathf::RoundToInt(float f) {
    return saturatingInt(Round(f));
}
int Mathf::FloorToInt(float f) {
    return saturatingInt(std::floor(f));
}
int Mathf::CeilToInt(float f) {
    return saturatingInt(std::ceil(f));
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    // Pade-style approximation of exp(-omega * dt), accurate for the steps games take.
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Landing past the target snaps onto it; the spring is then at rest.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

namespace detail {

void logBadComponentIndex(const char* type, int index) {
    Log::error("math", std::string(type) + ": component index " + std::to_string(index) + " is out of range");
}

}  // namespace detail

}  // namespace kz
