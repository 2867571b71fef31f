/*
 * Pins down the numeric conventions of the color and matrix types: rounding and clamping between
 * byte and float colors, column-major storage, the order in which transforms combine, and the clip
 * space of the projections. Exact comparison is used where the arithmetic should come out even,
 * and the tolerance matchers elsewhere. The transform tests draw seeded random inputs and compare
 * the matrix result with the same thing computed another way, or with the identity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/core/color.h"
#include "platform/core/log.h"
#include "platform/core/matrix4x4.h"
#include "tests/platform/core/math_test_helpers.h"

namespace kz {
namespace {

using test::kTolerance;
using test::MatrixNear;
using test::VecNear;

TEST(Color32Conversion, EveryByteRoundTrips) {
    // Goes through all 256 byte values, since an error in scaling or rounding could hit just a few
    // of them.
    for (int v = 0; v < 256; ++v) {
        auto b = static_cast<uint8_t>(v);
        Color32 c{b, b, b, b};
        EXPECT_EQ(Color32(Color(c)), c) << v;
    }
}

TEST(Color32Conversion, FloatsClampAndRoundHalfToEven) {
    struct Case {
        float in;
        uint8_t out;
    };
    // The float is clamped to 0..1, scaled by 255 and rounded. 0.25 gives 63.75 and so 64; 0.002
    // gives 0.51 and so 1; 0.0019 gives about 0.48 and so 0.
    const Case cases[] = {
        {0.0f, 0},  {1.0f, 255}, {1.5f, 255},
        {-0.2f, 0}, {0.25f, 64}, {0.5f, 128},  // 127.5 rounds to the even 128.
        {0.1f, 26}, {0.002f, 1}, {0.0019f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Color32(Color(c.in, 0, 0, 0)).r, c.out) << c.in;
    EXPECT_EQ(Color32(Color(0.2f, 0.4f, 0.6f)), Color32(51, 102, 153, 255));
    Color back(Color32(255, 0, 51, 128));
    EXPECT_FLOAT_EQ(back.r, 1.0f);
    EXPECT_FLOAT_EQ(back.b, 0.2f);
    EXPECT_FLOAT_EQ(back.a, 128.0f / 255.0f);
}

TEST(Color32Conversion, LerpIsClampedAndTruncates) {
    Color32 a{0, 100, 200, 255}, b{255, 0, 100, 0};
    // The exact midpoints are 127.5, 50, 150 and 127.5. The fraction is cut off, so 127 comes out
    // here, where converting a float color would round to 128.
    EXPECT_EQ(Color32::Lerp(a, b, 0.5f), Color32(127, 50, 150, 127));
    EXPECT_EQ(Color32::Lerp(a, b, 3.0f), b);
    // At t = 2 the raw channels are 510, -100, 0 and -255, which are limited to 255, 0, 0 and 0.
    EXPECT_EQ(Color32::LerpUnclamped(a, b, 2.0f), Color32(255, 0, 0, 0));  // Clamped to bytes, never wraps.
}

TEST(ColorOps, ConstantsArithmeticAndLerp) {
    EXPECT_EQ(Color(), Color(0, 0, 0, 1));
    EXPECT_EQ(Color(1, 2, 3), Color(1, 2, 3, 1));
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::grey(), Color::gray());
    EXPECT_EQ(Color32(Color::yellow()), Color32(255, 235, 4, 255));
    // Float colors are not clamped, and alpha takes part like the other channels, so two opaque
    // colors add up to an alpha of 2.
    EXPECT_EQ(Color::red() + Color::blue(), Color(1, 0, 1, 2));
    EXPECT_EQ(Color::white() - Color::red(), Color(0, 1, 1, 0));
    EXPECT_EQ(Color(0.5f, 1, 0, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.25f, 0.5f, 0, 0.5f));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(2.0f * Color::gray(), Color(1, 1, 1, 2));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color::gray());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 5.0f), Color::white());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), -5.0f), Color::black());
    // Going twice the way from black to gray reaches 1 in each color channel, while alpha stays 1
    // because both ends are opaque.
    EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::gray(), 2.0f), Color(1, 1, 1, 1));
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
    // Alpha is 1 here but the answer is 0.9, so alpha is left out of the maximum.
    EXPECT_EQ(Color(0.2f, 0.9f, 0.5f).maxColorComponent(), 0.9f);
    Color c = Color::red();
    c[1] = 0.5f;
    EXPECT_EQ(c.g, 0.5f);
    EXPECT_EQ(c[3], 1.0f);
}

// Seeded random transforms with scales away from zero.
struct RandomTransforms {
    // The fixed seed gives the same sequence on each run, so a failure can be reproduced from its
    // case number.
    std::mt19937 rng{77};
    std::uniform_real_distribution<float> angle{-180.0f, 180.0f};
    std::uniform_real_distribution<float> offset{-50.0f, 50.0f};
    std::uniform_real_distribution<float> size{0.2f, 4.0f};
    std::uniform_real_distribution<float> sign{-1.0f, 1.0f};

    Vector3 position() { return {offset(rng), offset(rng), offset(rng)}; }
    Quaternion rotation() { return Quaternion::Euler(angle(rng), angle(rng), angle(rng)); }
    Vector3 scale() {
        // Magnitude and sign are drawn separately, so mirrored axes are covered while no axis
        // comes nearer to zero than 0.2. The inverse test relies on this: a zero axis would leave
        // nothing to invert.
        auto s = [&] { return size(rng) * (sign(rng) < 0 ? -1.0f : 1.0f); };
        return {s(), s(), s()};
    }
};

TEST(Matrix4x4Transform, TrsMatchesScaleRotateTranslate) {
    RandomTransforms random;
    for (int i = 0; i < 50; ++i) {
        Vector3 pos = random.position(), scale = random.scale();
        Quaternion rot = random.rotation();
        Matrix4x4 trs = Matrix4x4::TRS(pos, rot, scale);
        Vector3 p = random.position();
        // Worked out without a matrix: scale first, then rotate, then move. The matrix has to
        // agree with this order.
        Vector3 expected = rot * Vector3::Scale(p, scale) + pos;
        EXPECT_THAT(trs.MultiplyPoint(p), VecNear(expected, 1e-3f));
        EXPECT_THAT(trs.MultiplyPoint3x4(p), VecNear(expected, 1e-3f));
        // A vector is a direction, so the expected value leaves out the position.
        EXPECT_THAT(trs.MultiplyVector(p), VecNear(rot * Vector3::Scale(p, scale), 1e-3f));
        // Products apply from right to left, so the scale stands last to act first.
        EXPECT_THAT(
            trs,
            MatrixNear(Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale), 1e-4f));
    }
}

TEST(Matrix4x4Transform, InverseUndoesTrs) {
    RandomTransforms random;
    for (int i = 0; i < 50; ++i) {
        Matrix4x4 trs = Matrix4x4::TRS(random.position(), random.rotation(), random.scale());
        Matrix4x4 inv = trs.inverse();
        EXPECT_THAT(trs * inv, MatrixNear(Matrix4x4::identity(), 1e-4f)) << "case " << i;
        EXPECT_THAT(inv * trs, MatrixNear(Matrix4x4::identity(), 1e-4f)) << "case " << i;
        Vector3 p = random.position();
        EXPECT_THAT(inv.MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), VecNear(p, 1e-3f));
    }
    // General matrices, with no affine zeros to hide a wrong cofactor.
    std::uniform_real_distribution<float> entry(-2.0f, 2.0f);
    for (int i = 0; i < 50; ++i) {
        Matrix4x4 general;
        for (float& v : general.m) v = entry(random.rng);
        // Near-singular matrices are skipped, because a small determinant magnifies rounding
        // errors beyond the tolerance.
        if (std::fabs(general.determinant()) < 0.1f) continue;
        EXPECT_THAT(general * general.inverse(), MatrixNear(Matrix4x4::identity(), 1e-3f)) << "general " << i;
    }
    Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.1f, 100);
    EXPECT_THAT(projection * projection.inverse(), MatrixNear(Matrix4x4::identity(), 1e-4f));
    // A flattened axis makes the determinant 0. The inverse then gives the zero matrix, not
    // infinities, and callers can test for it.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
    // Moving and rotating leave the determinant alone, so it equals the product of the scales: 1 *
    // 1 * -1.
    EXPECT_FLOAT_EQ(Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, -1}).determinant(),
                    -1.0f);
}

TEST(Matrix4x4Layout, ColumnMajorAccessTransposeAndProducts) {
    Matrix4x4 t = Matrix4x4::Translate({5, 6, 7});
    EXPECT_EQ(t.m[12], 5.0f);  // Translation is the last column.
    // The arguments are row, then column; element (1, 3) is stored at m[13], right after the x
    // offset.
    EXPECT_EQ(t(1, 3), 6.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(5, 6, 7, 1));
    EXPECT_EQ(t.GetRow(2), Vector4(0, 0, 1, 7));
    EXPECT_EQ(t.transpose().GetRow(3), Vector4(5, 6, 7, 1));
    EXPECT_EQ(t.transpose().transpose(), t);
    EXPECT_TRUE(Matrix4x4().isIdentity());
    EXPECT_FALSE(t.isIdentity());
    EXPECT_EQ(t * Vector4(1, 1, 1, 0), Vector4(1, 1, 1, 0));  // Directions ignore translation.
    EXPECT_EQ(t * Vector4(1, 1, 1, 1), Vector4(6, 7, 8, 1));

    Matrix4x4 a;
    a.SetRow(0, {1, 2, 3, 4});
    // Row 0 and column 2 cross at one element. The column is written second, so the 3 there
    // becomes 9 and row 0 reads 1, 2, 9, 4.
    a.SetColumn(2, {9, 8, 7, 6});
    EXPECT_EQ(a.GetRow(0), Vector4(1, 2, 9, 4));
    EXPECT_EQ(a(3, 2), 6.0f);

    LogCapture capture;
    // An index outside 0..3 is reported as an error and not followed. Reading gives zeros, and the
    // two bad calls account for the two errors counted below.
    EXPECT_EQ(a.GetColumn(4), Vector4::zero());
    a.SetRow(-1, Vector4::one());
    EXPECT_EQ(capture.count(LogLevel::Error), 2u);
}

TEST(Matrix4x4Projection, PerspectiveMapsTheFrustumToGlClipSpace) {
    Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1.0f, 10.0f);
    // The eye looks down -z: near maps to -1, far to +1.
    EXPECT_THAT(p.MultiplyPoint({0, 0, -1}), VecNear(Vector3(0, 0, -1), kTolerance));
    EXPECT_THAT(p.MultiplyPoint({0, 0, -10}), VecNear(Vector3(0, 0, 1), kTolerance));
    // At 90 degrees the top edge at depth d is y = d; the side edge is aspect times wider.
    EXPECT_THAT(p.MultiplyPoint({0, 5, -5}),
                VecNear(Vector3(0, 1, p.MultiplyPoint({0, 0, -5}).z), kTolerance));
    // At depth 5 the top edge is y = 5, so with an aspect of 2 the side edge is x = 10 and maps to
    // 1.
    EXPECT_NEAR(p.MultiplyPoint({10, 0, -5}).x, 1.0f, kTolerance);
    // Before the divide, w holds the distance in front of the eye, so a point at z = -3 gets 3.
    EXPECT_EQ((p * Vector4(0, 0, -3, 1)).w, 3.0f);

    Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 20);
    // Near and far are distances along -z: z = -0.5 maps to -1 and z = -20 to 1, with no
    // perspective divide to bend the values between.
    EXPECT_THAT(o.MultiplyPoint({2, -1, -0.5f}), VecNear(Vector3(1, -1, -1), kTolerance));
    EXPECT_THAT(o.MultiplyPoint({-2, 1, -20}), VecNear(Vector3(-1, 1, 1), kTolerance));
}

TEST(Matrix4x4Projection, LookAtPlacesAndAimsTheObject) {
    Matrix4x4 look = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 10}, Vector3::up());
    // The target lies straight along +z, the direction an object faces by default, so no rotation
    // remains and the result is a pure translation.
    EXPECT_THAT(look, MatrixNear(Matrix4x4::Translate({1, 2, 3}), 1e-6f));
    Matrix4x4 aimed = Matrix4x4::LookAt({0, 0, 0}, {5, 0, 0}, Vector3::up());
    // Aiming at +x must turn the object's forward axis to the right while up stays up, which rules
    // out a stray roll.
    EXPECT_THAT(aimed.MultiplyVector(Vector3::forward()), VecNear(Vector3::right(), kTolerance));
    EXPECT_THAT(aimed.MultiplyVector(Vector3::up()), VecNear(Vector3::up(), kTolerance));
}

}  // namespace
}  // namespace kz
