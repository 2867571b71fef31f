/*
 * Printing and approximate comparison for the math types. The PrintTo overloads live in kz beside
 * the types, where GoogleTest finds them by argument-dependent lookup, so a failed expectation
 * shows components instead of raw bytes. The matchers in kz::test reduce two values to their
 * largest component difference, write that number to the listener and pass when it does not exceed
 * the tolerance.
 */
#pragma once

#include <gmock/gmock.h>

#include <cmath>
#include <ostream>

#include "platform/core/math.h"

namespace kz {

// Readable failure messages for the math types.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "Quaternion(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
// The int casts matter: a stream writes a byte-sized value as a character, not as a number.
inline void PrintTo(const Color32& c, std::ostream* os) {
    *os << "Color32(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
inline void PrintTo(const Matrix4x4& a, std::ostream* os) {
    *os << "Matrix4x4[";
    for (int row = 0; row < 4; ++row)
        *os << (row ? "; " : "") << a(row, 0) << " " << a(row, 1) << " " << a(row, 2) << " " << a(row, 3);
    *os << "]";
}

namespace test {

constexpr float kTolerance = 1e-4f;

// Largest absolute component difference.
inline float maxDifference(const Vector3& a, const Vector3& b) {
    return std::fmax(std::fabs(a.x - b.x), std::fmax(std::fabs(a.y - b.y), std::fabs(a.z - b.z)));
}

inline float maxDifference(const Vector2& a, const Vector2& b) {
    return std::fmax(std::fabs(a.x - b.x), std::fabs(a.y - b.y));
}

// Component difference up to sign: q and -q are the same rotation.
inline float rotationDifference(const Quaternion& a, const Quaternion& b) {
    // For (0, 0, 0, 1) and (0, 0, 0, -1), `same` ends at 2 and `opposite` at 0, so the result is
    // 0.
    float same = 0.0f, opposite = 0.0f;
    for (int i = 0; i < 4; ++i) {
        same = std::fmax(same, std::fabs(a[i] - b[i]));
        opposite = std::fmax(opposite, std::fabs(a[i] + b[i]));
    }
    return std::fmin(same, opposite);
}

// The argument types pick the maxDifference overload, so one matcher serves Vector2 and Vector3.
MATCHER_P2(VecNear, expected, tolerance, "") {
    float diff = maxDifference(arg, expected);
    *result_listener << "differs by " << diff;
    return diff <= tolerance;
}

// Same rotation (either sign), component-wise within tolerance.
MATCHER_P2(RotationNear, expected, tolerance, "") {
    float diff = rotationDifference(arg, expected);
    *result_listener << "differs by " << diff;
    return diff <= tolerance;
}

// Compares the sixteen stored elements one by one; a single element off by more than the tolerance
// fails the match.
MATCHER_P2(MatrixNear, expected, tolerance, "") {
    float diff = 0.0f;
    for (int i = 0; i < 16; ++i) diff = std::fmax(diff, std::fabs(arg.m[i] - expected.m[i]));
    *result_listener << "differs by " << diff;
    return diff <= tolerance;
}

// Distance between two angles in degrees, ignoring whole turns.
inline float angleDistance(float a, float b) {
    // The difference is signed, so fabs makes the order of the arguments irrelevant: 350 and 10
    // are 20 apart either way.
    return std::fabs(Mathf::DeltaAngle(a, b));
}

}  // namespace test
}  // namespace kz
