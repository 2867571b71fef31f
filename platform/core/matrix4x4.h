#pragma once

#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"
#include "platform/core/vector4.h"

namespace kz {

// 4x4 float matrix, column-major: element (row, col) is m[col * 4 + row], so m can be
// uploaded to OpenGL as is. Points are column vectors: (a * b) * p applies b first.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 identity() { return {}; }
    static constexpr Matrix4x4 zero();

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    // Column 0..3 or row 0..3; other indices log an error and give zero.
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);
    const float* data() const { return m; }

    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& position);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);

    // Projection for OpenGL clip space: the view looks down -z (right-handed eye space,
    // so flip z of the left-handed world when building the view matrix) and depth maps
    // near..far to -1..1. fov is the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    // Orthographic projection with the same clip conventions as Perspective.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world matrix of an object at from whose +z faces to (a camera's transform,
    // not its view matrix); up picks the roll. The rotation is the identity when from equals to.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    // Full projective transform, divided by w (w of 0 leaves the result undivided).
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine transform ignoring the bottom row; faster for TRS matrices.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Rotation and scale only, no translation.
    Vector3 MultiplyVector(const Vector3& vector) const;

    // General inverse; the zero matrix when singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const { return *this == identity(); }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
    // Exact comparison.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

constexpr Matrix4x4 Matrix4x4::zero() {
    Matrix4x4 r;
    for (float& v : r.m) v = 0.0f;
    return r;
}

}  // namespace kz
