/*
 * Defines a four-float value type whose arithmetic and comparison treat w exactly like the other
 * three components. Almost everything is defined in place and constexpr, so it can be used in
 * constant expressions; indexing and normalized() are only declared here. Compound operators build
 * a new value through the matching binary operator or Scale and assign it back, so each formula is
 * written once.
 */
#pragma once

#include "platform/core/mathf.h"
#include "platform/core/vector3.h"

namespace kz {

// 4D vector: homogeneous points, shader parameters, matrix columns.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w = 0.0f) : x(x), y(y), z(z), w(w) {}
    // With w left at 0 a matrix translation has no effect on the result, as suits a direction; a
    // homogeneous point needs w = 1 passed in.
    explicit constexpr Vector4(const Vector3& v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}
    // Drops w.
    explicit constexpr operator Vector3() const { return {x, y, z}; }

    // Index 0..3 is x..w; any other index logs an error and reads w.
    float& operator[](int index);
    float operator[](int index) const;

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Unit vector of the same direction, or zero when the length is 1e-5 or less.
    Vector4 normalized() const;
    void Normalize() { *this = normalized(); }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        // w counts too: two points that both carry w = 1 get 1 added to their 3D dot product.
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // t outside [0, 1] extrapolates: from 0 to 10 with t = 1.5 a component becomes 15, where Lerp
    // stops at 10.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    constexpr Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    constexpr Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    // Componentwise, like the binary operator, not a dot product.
    constexpr Vector4& operator*=(const Vector4& o) { return *this = Scale(*this, o); }
    constexpr Vector4& operator/=(const Vector4& o) { return *this = *this / o; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }

    friend constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator*(const Vector4& a, const Vector4& b) { return Scale(a, b); }
    // Components are divided without a zero check, so a zero in b gives infinity or NaN in that
    // component alone.
    friend constexpr Vector4 operator/(const Vector4& a, const Vector4& b) {
        return {a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w};
    }
    friend constexpr Vector4 operator*(const Vector4& v, float s) {
        return {v.x * s, v.y * s, v.z * s, v.w * s};
    }
    friend constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }
    friend constexpr Vector4 operator/(const Vector4& v, float s) {
        return {v.x / s, v.y / s, v.z / s, v.w / s};
    }
    // Exact comparison.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        // A NaN component makes a vector unequal even to itself, while 0.0f and -0.0f compare
        // equal.
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

}  // namespace kz
