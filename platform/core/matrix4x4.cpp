/*
 * Builds, applies and inverts 4x4 transforms stored as sixteen column-major floats. Translate,
 * Rotate, Scale and LookAt all go through TRS, while Perspective and Ortho fill in their elements
 * directly. The determinant and the inverse start from the same 2x2 minors, computed in double.
 * Only SetColumn and SetRow change the matrix they are called on; the other operations here return
 * a new value.
 */
#include "platform/core/matrix4x4.h"

#include <cmath>

namespace kz {

Vector4 Matrix4x4::GetColumn(int index) const {
    if (index < 0 || index > 3) {
        detail::logBadComponentIndex("Matrix4x4 column", index);
        return Vector4::zero();
    }
    // A column is four consecutive floats, so column 2 starts at m[8].
    const float* c = m + index * 4;
    return {c[0], c[1], c[2], c[3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
    if (index < 0 || index > 3) {
        detail::logBadComponentIndex("Matrix4x4 row", index);
        return Vector4::zero();
    }
    // Elements of a row lie four floats apart: row 1 is m[1], m[5], m[9], m[13].
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    if (index < 0 || index > 3) {
        detail::logBadComponentIndex("Matrix4x4 column", index);
        // A bad index leaves the matrix unchanged.
        return;
    }
    for (int row = 0; row < 4; ++row) (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    if (index < 0 || index > 3) {
        detail::logBadComponentIndex("Matrix4x4 row", index);
        return;
    }
    for (int col = 0; col < 4; ++col) (*this)(index, col) = row[col];
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Columns are the rotated, scaled local axes; the last one is the position.
    Vector3 axes[3] = {rotation * Vector3::right() * scale.x, rotation * Vector3::up() * scale.y,
                       rotation * Vector3::forward() * scale.z};
    Matrix4x4 r;
    // The w of 0 on the axes and 1 on the position make the bottom row 0 0 0 1, which is what lets
    // MultiplyPoint3x4 skip it.
    for (int col = 0; col < 3; ++col) r.SetColumn(col, Vector4(axes[col], 0.0f));
    r.SetColumn(3, Vector4(position, 1.0f));
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& position) {
    return TRS(position, Quaternion::identity(), Vector3::one());
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    return TRS(Vector3::zero(), rotation, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    return TRS(Vector3::zero(), Quaternion::identity(), scale);
}

// The divisions need a nonzero aspect, a zNear different from zFar and an fov whose half-angle
// tangent is not zero.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fov * 0.5f * Mathf::Deg2Rad);
    float depth = zNear - zFar;
    // Starts from zero, not the identity, because element (3, 3) must be 0: with the -1 in (3, 2),
    // w becomes -z, the divisor for perspective.
    Matrix4x4 r = zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With zNear 1 and zFar 3 these two are -2 and -3. Eye z -1 gives 2 - 3 = -1 over w 1, so -1;
    // eye z -3 gives 6 - 3 = 3 over w 3, so 1.
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = 2.0f * zFar * zNear / depth;
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // The identity's bottom row stays, so w remains 1 and no perspective divide happens. Each pair
    // of bounds must differ. For left 0 and right 10, x is scaled by 0.2 and shifted by -1, taking
    // 0 to -1 and 10 to 1.
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // The offset can have any length, since LookRotation normalises it.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    Vector4 p = *this * Vector4(point, 1.0f);
    if (p.w == 0.0f) return Vector3(p);
    return Vector3(p) / p.w;
}

// Takes w as 1 without computing it, so a Perspective matrix needs MultiplyPoint instead.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * point.x + a(0, 1) * point.y + a(0, 2) * point.z + a(0, 3),
            a(1, 0) * point.x + a(1, 1) * point.y + a(1, 2) * point.z + a(1, 3),
            a(2, 0) * point.x + a(2, 1) * point.y + a(2, 2) * point.z + a(2, 3)};
}

// Leaving out column 3 is the same as multiplying with w 0. The result is not normalised, so scale
// changes its length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * vector.x + a(0, 1) * vector.y + a(0, 2) * vector.z,
            a(1, 0) * vector.x + a(1, 1) * vector.y + a(1, 2) * vector.z,
            a(2, 0) * vector.x + a(2, 1) * vector.y + a(2, 2) * vector.z};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

namespace {

// The 2x2 minors of the top two rows (s) and bottom two rows (c), from which both the
// determinant and the adjugate follow (Laplace expansion by complementary minors).
struct Minors {
    // Both arrays index column pairs in the order 01, 02, 03, 12, 13, 23, so s[i] and c[5 - i]
    // cover complementary columns.
    double s[6];
    double c[6];
};

Minors minorsOf(const Matrix4x4& a) {
    // Widening first makes each product of two floats exact in double, leaving rounding to the
    // subtraction.
    auto e = [&](int row, int col) { return static_cast<double>(a(row, col)); };
    Minors r{};
    r.s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    r.s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    r.s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    r.s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    r.s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    r.s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    r.c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    r.c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    r.c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    r.c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    r.c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    r.c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    return r;
}

double determinantOf(const Minors& n) {
    return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] +
           n.s[5] * n.c[0];
}

}  // namespace

float Matrix4x4::determinant() const {
    return static_cast<float>(determinantOf(minorsOf(*this)));
}

// Divides the adjugate by the determinant. It uses the double value, not determinant(), so a
// uniform scale of 1e-16, whose determinant of 1e-48 underflows to 0 in float, still inverts.
Matrix4x4 Matrix4x4::inverse() const {
    Minors n = minorsOf(*this);
    double det = determinantOf(n);
    // Only an exact zero counts as singular; a nearly singular matrix is still inverted and can
    // give very large elements. The finite check also turns NaN or infinite determinants into the
    // zero matrix.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    double inv = 1.0 / det;
    auto e = [&](int row, int col) { return static_cast<double>((*this)(row, col)); };
    const double* s = n.s;
    const double* c = n.c;
    // The adjugate, already transposed: the left two columns use the bottom-row minors c, the
    // right two the top-row minors s.
    double r[4][4] = {
        {e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3], -e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3],
         e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3], -e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]},
        {-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1], e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1],
         -e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1], e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]},
        {e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0], -e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0],
         e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0], -e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]},
        {-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0], e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0],
         -e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0], e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]},
    };
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) result(row, col) = static_cast<float>(r[row][col] * inv);
    return result;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Must start at zero because the loop accumulates. The order col, k, row steps through r and a
    // along their contiguous columns.
    Matrix4x4 r = Matrix4x4::zero();
    for (int col = 0; col < 4; ++col)
        for (int k = 0; k < 4; ++k)
            for (int row = 0; row < 4; ++row) r(row, col) += a(row, k) * b(k, col);
    return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    Vector4 r;
    for (int row = 0; row < 4; ++row)
        r[row] = a(row, 0) * v.x + a(row, 1) * v.y + a(row, 2) * v.z + a(row, 3) * v.w;
    return r;
}

// Float comparison rules apply: 0 equals -0, and a matrix holding a NaN does not equal itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}

}  // namespace kz
