#pragma once

#include "platform/core/mathf.h"
#include "platform/core/vector3.h"

namespace kz {

// Unit quaternion rotation in the engine's left-handed space (+x right, +y up, +z forward).
// A positive angle about an axis turns clockwise seen looking along the axis:
// about +y it turns forward to right, about +x forward to down, about +z right to up.
struct Quaternion {
    // Default-constructed rotations are the identity, never the degenerate all-zero value.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    // Index 0..3 is x..w; any other index logs an error and reads w.
    float& operator[](int index);
    float operator[](int index) const;

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation by angles in degrees applied z first, then x, then y (roll, pitch, yaw):
    // Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // The angles Euler would take to build this rotation, each in [0, 360). At pitch +-90
    // the roll is folded into the yaw (z reads 0).
    Vector3 eulerAngles() const;

    // Rotation of angle degrees about axis (any length); identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Angle in degrees [0, 360] and unit axis; the axis reads +x for the identity.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // Rotation whose forward is forward and whose up is as close to upwards as possible.
    // Identity for a zero forward; when forward is parallel to upwards, the shortest turn
    // from +z to forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
    // Shortest rotation taking direction from onto direction to; identity if either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // Reverse rotation (the conjugate; rotations are kept unit length).
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees [0, 180] between two rotations; 0 when they are (almost) equal.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc; faster, not constant speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta, landing exactly on to.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Unit length copy; identity for a zero quaternion.
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
    static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }

    // Composition: (a * b) rotates by b first, then by a.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }

    // Rotates v by q.
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
        Vector3 u{q.x, q.y, q.z};
        Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }

    constexpr Quaternion& operator*=(const Quaternion& b) { return *this = *this * b; }

    // Exact comparison of components (q and -q differ); use Angle for rotational equality.
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

}  // namespace kz
