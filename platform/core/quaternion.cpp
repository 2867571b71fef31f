#include "platform/core/quaternion.h"

#include <cmath>

namespace kz {

namespace {

// Rotations closer than this (as 1 - |dot|) count as equal.
constexpr float kEqualDotEpsilon = 1e-6f;
// Above this |dot|, Slerp falls back to a normalised lerp to avoid dividing by sin(~0).
constexpr float kSlerpLinearDot = 0.9995f;
// Below this cos(pitch), yaw and roll are no longer separable in float precision.
constexpr double kGimbalCosPitch = 1e-6;

// Degrees in [0, 360), with -0 read as 0.
float wrapDegrees(double radians) {
    double degrees = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
    if (degrees < 0.0) degrees += 360.0;
    auto result = static_cast<float>(degrees);
    // A tiny negative angle wraps up to 360 in float.
    return result >= 360.0f || result == 0.0f ? 0.0f : result;
}

// Rotation whose local axes map to the given orthonormal, left-handed basis.
Quaternion fromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // Matrix element (row, col), columns are the basis vectors.
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest of the four candidates for stability.
    if (trace > 0.0f) {
        float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
    } else if (m00 > m11 && m00 > m22) {
        float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace

float& Quaternion::operator[](int index) {
    static constexpr float Quaternion::*kMembers[] = {&Quaternion::x, &Quaternion::y, &Quaternion::z,
                                                      &Quaternion::w};
    return detail::componentAt(*this, kMembers, index, "Quaternion");
}

float Quaternion::operator[](int index) const {
    return (*const_cast<Quaternion*>(this))[index];
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Expanded form of yaw * pitch * roll.
    float halfToRad = 0.5f * Mathf::Deg2Rad;
    float sx = std::sin(x * halfToRad), cx = std::cos(x * halfToRad);
    float sy = std::sin(y * halfToRad), cy = std::cos(y * halfToRad);
    float sz = std::sin(z * halfToRad), cz = std::cos(z * halfToRad);
    return {sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz};
}

Vector3 Quaternion::eulerAngles() const {
    // Read the angles off the rotation matrix of yaw * pitch * roll, in double so that
    // round trips stay within float precision.
    double qx = x, qy = y, qz = z, qw = w;
    double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (norm == 0.0) return Vector3::zero();
    qx /= norm, qy /= norm, qz /= norm, qw /= norm;

    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m20 = 2.0 * (qx * qz - qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    double sinPitch = -m12;
    double cosPitch = std::hypot(m10, m11);
    double pitch = std::atan2(sinPitch, cosPitch);
    double yaw, roll;
    if (cosPitch > kGimbalCosPitch) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: only yaw - roll (or yaw + roll) is defined; keep it in yaw.
        yaw = std::atan2(-m20, m00);
        roll = 0.0;
    }
    return {wrapDegrees(pitch), wrapDegrees(yaw), wrapDegrees(roll)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    Vector3 unit = axis.normalized();
    if (unit == Vector3::zero()) return identity();
    float half = angle * 0.5f * Mathf::Deg2Rad;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    float cosHalf = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(cosHalf) * Mathf::Rad2Deg;
    float sinHalf = std::sqrt(1.0f - cosHalf * cosHalf);
    if (sinHalf > 1e-6f) {
        axis = Vector3(q.x, q.y, q.z) / sinHalf;
    } else {
        axis = Vector3::right();
    }
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 right = Vector3::Cross(upwards.normalized(), f);
    // Up parallel to forward (or zero) leaves the roll undefined: take the shortest turn.
    if (right.magnitude() <= 1e-5f) return FromToRotation(Vector3::forward(), f);
    right.Normalize();
    return fromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    float cosine = Vector3::Dot(a, b);
    if (cosine < -1.0f + kEqualDotEpsilon) {
        // Opposite directions: any perpendicular axis gives a shortest half turn.
        Vector3 axis = Vector3::Orthogonal(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between.
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion(c.x, c.y, c.z, 1.0f + cosine).normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float cosine = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    if (cosine > 1.0f - kEqualDotEpsilon) return 0.0f;
    return std::acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float cosine = Dot(a, b);
    // q and -q are the same rotation; flipping b takes the shorter arc.
    float sign = cosine < 0.0f ? -1.0f : 1.0f;
    cosine *= sign;
    float wa, wb;
    if (cosine > kSlerpLinearDot) {
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(cosine);
        float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    wb *= sign;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float wb = Dot(a, b) < 0.0f ? -t : t;
    float wa = 1.0f - t;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::normalized() const {
    float mag = std::sqrt(Dot(*this, *this));
    if (mag < Mathf::Epsilon) return identity();
    return {x / mag, y / mag, z / mag, w / mag};
}

}  // namespace kz
