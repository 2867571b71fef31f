#include "platform/core/vector3.h"

namespace kz {

namespace {

// Shorter vectors have no reliable direction.
constexpr float kNormalizeEpsilon = 1e-5f;
// Below this product of squared lengths, the angle between two vectors is taken as 0.
constexpr float kAngleEpsilonSqr = 1e-15f;

}  // namespace

float& Vector3::operator[](int index) {
    static constexpr float Vector3::*kMembers[] = {&Vector3::x, &Vector3::y, &Vector3::z};
    return detail::componentAt(*this, kMembers, index, "Vector3");
}

float Vector3::operator[](int index) const {
    return (*const_cast<Vector3*>(this))[index];
}

Vector3 Vector3::normalized() const {
    float mag = magnitude();
    return mag > kNormalizeEpsilon ? *this / mag : zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kAngleEpsilonSqr) return 0.0f;
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 toTarget = target - current;
    float sqrDistance = toTarget.sqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float currentLength = current.magnitude();
    float targetLength = target.magnitude();
    // Without two directions there is nothing to turn; move as a point instead.
    if (currentLength <= kNormalizeEpsilon || targetLength <= kNormalizeEpsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3 from = current / currentLength;
    Vector3 to = target / targetLength;
    float cosine = Mathf::Clamp(Dot(from, to), -1.0f, 1.0f);
    float angle = std::acos(cosine);
    // The unit vector in the plane of the turn, perpendicular to from, on to's side.
    Vector3 side = (to - from * cosine).normalized();
    if (side == zero()) {
        if (cosine > 0.0f) return MoveTowards(current, target, maxMagnitudeDelta);
        side = Orthogonal(from);
    }
    float turn = Mathf::Min(maxRadiansDelta, angle);
    Vector3 direction = from * std::cos(turn) + side * std::sin(turn);
    return direction * Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
}

Vector3 Vector3::Orthogonal(const Vector3& v) {
    Vector3 n = v.normalized();
    // Crossing with the axis least aligned with v keeps the result well conditioned.
    Vector3 axis = Mathf::Abs(n.x) < 0.9f ? right() : up();
    return Cross(n, axis).normalized();
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    float sqrMag = v.sqrMagnitude();
    if (sqrMag <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrMag) * maxLength;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // Mathf::SmoothDamp along the line to the target, with maxSpeed limiting the whole change.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 clampedTarget = current - change;

    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;

    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = zero();
    }
    return output;
}

}  // namespace kz
