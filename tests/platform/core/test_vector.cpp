/*
 * Checks the vector types against results worked out by hand: normalizing, angles, products and
 * projections, operators and indexing, then stepwise motion. Results that must hit a value exactly
 * use EXPECT_EQ, and those open to rounding use VecNear or EXPECT_NEAR with a tolerance. The tests
 * share no mutable state. In the motion tests the result of one call is fed back as the input of
 * the next, and SmoothDamp also carries its velocity from call to call through a reference
 * argument.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/core/vector4.h"
#include "tests/platform/core/math_test_helpers.h"

namespace kz {
namespace {

using test::kTolerance;
using test::VecNear;

// The cut-off lies at 1e-5 or just above: that length still gives zero, while 2e-5 already gives a
// unit vector. Zero therefore has a defined result instead of a division by zero.
TEST(VectorNormalize, ShortVectorsBecomeZero) {
    struct Case {
        Vector3 in;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{1e-5f, 0, 0}, {0, 0, 0}},
        {{0, 0, 9e-6f}, {0, 0, 0}},
        {{2e-5f, 0, 0}, {1, 0, 0}},
        {{0, -2e-5f, 0}, {0, -1, 0}},
        {{3, 4, 0}, {0.6f, 0.8f, 0}},
        {{0, -5, 12}, {0, -5.0f / 13, 12.0f / 13}},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(c.in.normalized(), VecNear(c.expected, 1e-6f));
        Vector3 inPlace = c.in;
        inPlace.Normalize();
        // Exact equality, so the in-place and the copying form must round alike, not merely agree
        // within a tolerance.
        EXPECT_EQ(inPlace, c.in.normalized());
        // Vector2 drops z, so the expected x and y hold only when z was zero. {0, -5, 12} would
        // become (0, -5) and normalize to (0, -1), not to (0, -5/13).
        if (c.in.z == 0.0f) {
            EXPECT_THAT(Vector2(c.in).normalized(), VecNear(Vector2(c.expected), 1e-6f));
        }
    }
    EXPECT_EQ(Vector4(1e-5f, 0, 0, 0).normalized(), Vector4::zero());
    // The fourth component counts towards the length like the others.
    EXPECT_EQ(Vector4(0, 0, 0, 2.0f).normalized(), Vector4(0, 0, 0, 1));
}

// Angles are in degrees and do not depend on length: (2, 0, 0) and (-1, 1, 0) have dot product -2
// and lengths 2 and sqrt(2), so the cosine is -0.707 and the angle 135. A zero or nearly zero
// vector has no direction, and its angle is defined as 0.
TEST(VectorAngles, UnsignedAndSigned) {
    struct Case {
        Vector3 from, to;
        float angle;
    };
    const Case cases[] = {
        {Vector3::right(), Vector3::up(), 90},
        {Vector3::right(), Vector3::left(), 180},
        {Vector3::forward(), Vector3::forward(), 0},
        {{1, 1, 0}, Vector3::right(), 45},
        {Vector3::zero(), Vector3::up(), 0},
        {{1e-16f, 0, 0}, Vector3::up(), 0},
        {{2, 0, 0}, {-1, 1, 0}, 135},
    };
    for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);

    // Positive is the way a positive rotation about the axis turns.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
    // Turning the axis round flips the sign, just as swapping the target from right to left does.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90.0f, 1e-4f);
    // In 2D there is no axis argument; counterclockwise, from right to up, is positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle({1, 1}, {-1, 1}), 90.0f, 1e-4f);
}

TEST(VectorProducts, CrossIsLeftHandedAndProjectionsSplitVectors) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);

    Vector3 v{3, 4, 5};
    // The length of the normal must cancel out. Dot(v, normal) is 8 and the squared length is 4,
    // so the projection is 2 * (0, 2, 0) = (0, 4, 0); without the division it would be (0, 16, 0).
    Vector3 normal{0, 2, 0};  // Any length.
    EXPECT_THAT(Vector3::Project(v, normal), VecNear(Vector3(0, 4, 0), kTolerance));
    EXPECT_THAT(Vector3::ProjectOnPlane(v, normal), VecNear(Vector3(3, 0, 5), kTolerance));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    // With no normal nothing is projected away, so the whole vector remains.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero()), v);
    EXPECT_THAT(Vector3::Reflect({1, -1, 0}, Vector3::up()), VecNear(Vector3(1, 1, 0), kTolerance));
    EXPECT_THAT(Vector2::Reflect({1, -1}, Vector2::up()), VecNear(Vector2(1, 1), kTolerance));
    EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 0, -1}), Vector3(2, 0, -3));
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), Vector3(1, 0, -2));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), Vector3(3, 5, -1));

    // The three axes are in the list because a method that crosses with one fixed axis gets zero
    // for the direction parallel to it. The result has unit length whatever the length of dir.
    for (Vector3 dir :
         {Vector3::right(), Vector3::up(), Vector3::forward(), Vector3{1, 2, 3}, Vector3{-1, 0.1f, 0}}) {
        Vector3 perpendicular = Vector3::Orthogonal(dir);
        EXPECT_NEAR(perpendicular.magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(perpendicular, dir), 0.0f, 1e-5f);
    }
    EXPECT_EQ(Vector3::Orthogonal(Vector3::zero()), Vector3::zero());
}

TEST(VectorOperators, ArithmeticIndexingAndConversions) {
    Vector3 a{1, 2, 3};
    EXPECT_EQ(a + Vector3(1, 1, 1), Vector3(2, 3, 4));
    EXPECT_EQ(a - Vector3(1, 1, 1), Vector3(0, 1, 2));
    EXPECT_EQ(a * 2.0f, Vector3(2, 4, 6));
    EXPECT_EQ(2.0f * a, Vector3(2, 4, 6));
    EXPECT_EQ(a / 2.0f, Vector3(0.5f, 1, 1.5f));
    EXPECT_EQ(a * Vector3(2, 0, -1), Vector3(2, 0, -3));
    EXPECT_EQ(-a, Vector3(-1, -2, -3));
    Vector3 b = a;
    // Traced through: (2, 4, 6), then (1, 2, 3), then (0, 2, 3), then (0, 1, 1.5). These values
    // are exact in binary, so plain equality holds.
    b += a;
    b *= 0.5f;
    b -= Vector3(1, 0, 0);
    b /= 2.0f;
    EXPECT_EQ(b, Vector3(0, 1, 1.5f));
    EXPECT_NE(a, Vector3(1, 2, 3.0001f));  // Exact comparison.

    // Indexing returns a reference, so the write must reach y and leave its neighbours alone.
    b[1] = 7.0f;
    EXPECT_EQ(b[0], 0.0f);
    EXPECT_EQ(b[1], 7.0f);
    EXPECT_EQ(b[2], 1.5f);

    // Widening fills a missing z with 0, and narrowing drops the last component without dividing
    // by it.
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(Vector2(1, 2), 5), Vector3(1, 2, 5));
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector4(Vector3(1, 2, 3), 4)), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3(1, 2), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3{}, Vector3::zero());
}

// An index outside the vector, negative ones included, is reported and then treated as the last
// component. v goes through the non-const operator and w through the const one; three bad reads
// make three errors.
TEST(VectorOperators, BadIndexLogsAndReadsTheLastComponent) {
    LogCapture capture;
    Vector3 v{1, 2, 3};
    EXPECT_EQ(v[3], 3.0f);
    EXPECT_EQ(v[-1], 3.0f);
    const Vector2 w{4, 5};
    EXPECT_EQ(w[2], 5.0f);
    EXPECT_EQ(capture.count(LogLevel::Error), 3u);
    EXPECT_TRUE(capture.contains("Vector3: component index 3 is out of range"));
}

TEST(VectorInterpolation, LerpClampsAndMoveTowardsLandsExactly) {
    Vector3 a{0, 0, 0}, b{10, -10, 4};
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20, -20, 8));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {4, 2}, 0.5f), Vector2(2, 1));

    Vector3 current{1, 2, 3};
    Vector3 target{4, 6, 3};  // 5 away.
    float previous = Vector3::Distance(current, target);
    // The distance goes 5, 3.5, 2, 0.5 and then 0: the fourth step is longer than what is left and
    // must stop at the target.
    for (int i = 0; i < 4; ++i) {
        current = Vector3::MoveTowards(current, target, 1.5f);
        float distance = Vector3::Distance(current, target);
        EXPECT_LT(distance, previous);
        // The angle between the way travelled and the whole way stays near zero, so the point has
        // not left the straight line.
        EXPECT_NEAR(Vector3::Angle(current - Vector3(1, 2, 3), target - Vector3(1, 2, 3)), 0.0f, 1e-2f);
        previous = distance;
    }
    EXPECT_EQ(current, target);
    // A negative step moves away from the target.
    EXPECT_THAT(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, -2.0f), VecNear(Vector3(-2, 0, 0), kTolerance));
    // The step equals the distance, the border case, and still lands on the target exactly.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0.3f, 0.4f}, 0.5f), Vector2(0.3f, 0.4f));
    EXPECT_THAT(Vector2::MoveTowards({0, 0}, {3, 4}, 1.0f), VecNear(Vector2(0.6f, 0.8f), kTolerance));
}

TEST(VectorInterpolation, ClampMagnitude) {
    // Length 5 is cut to 2.5, so each component is halved; vectors within the limit come back
    // unchanged.
    EXPECT_THAT(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), VecNear(Vector3(1.5f, 2, 0), kTolerance));
    EXPECT_EQ(Vector3::ClampMagnitude({1, 0, 0}, 2.0f), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::ClampMagnitude({1, 0, 0}, 0.0f), Vector3::zero());
    EXPECT_THAT(Vector2::ClampMagnitude({0, -10}, 1.0f), VecNear(Vector2(0, -1), kTolerance));
}

TEST(VectorInterpolation, RotateTowardsTurnsAndScales) {
    // The angle and the length move separately. The 90 degrees are limited to 45, and the length
    // goes from 1 towards 3 by at most 1, which gives 2.
    Vector3 turned = Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 3.0f, Mathf::PI / 4, 1.0f);
    float s = std::sqrt(0.5f);
    EXPECT_THAT(turned, VecNear(Vector3(s, 0, s) * 2.0f, kTolerance));
    // A large step lands on the target.
    EXPECT_THAT(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), 10.0f, 10.0f),
                VecNear(Vector3::right(), kTolerance));
    // Opposite directions still turn, by the requested angle.
    Vector3 fromOpposite = Vector3::RotateTowards(Vector3::forward(), Vector3::back(), Mathf::PI / 2, 0.0f);
    // Opposite vectors define no plane to turn in, so only the angle and the length are checked,
    // not which way it turned.
    EXPECT_NEAR(Vector3::Angle(fromOpposite, Vector3::forward()), 90.0f, 1e-3f);
    EXPECT_NEAR(fromOpposite.magnitude(), 1.0f, 1e-5f);
    // From zero there is no direction: it moves like a point.
    EXPECT_THAT(Vector3::RotateTowards(Vector3::zero(), Vector3::up(), 1.0f, 0.5f),
                VecNear(Vector3(0, 0.5f, 0), kTolerance));
}

constexpr float kFrame = 1.0f / 60.0f;

// 600 frames are 10 s, or 40 smoothing times, ample for the spring to settle. The distance may
// stay equal once it has arrived, hence LE and not LT.
TEST(VectorSmoothDamp, ConvergesAlongTheLineWithoutOvershoot) {
    Vector3 start{1, 2, 3};
    Vector3 target{-4, 8, 0};
    Vector3 value = start, velocity;
    float previous = Vector3::Distance(value, target);
    for (int frame = 0; frame < 600; ++frame) {
        value = Vector3::SmoothDamp(value, target, velocity, 0.25f, Mathf::Infinity, kFrame);
        float distance = Vector3::Distance(value, target);
        EXPECT_LE(distance, previous) << "frame " << frame;
        // Negative once the value has passed the target, as the remaining way would then point
        // back to the start.
        EXPECT_GE(Vector3::Dot(target - value, target - start), 0.0f) << "frame " << frame;
        previous = distance;
    }
    EXPECT_THAT(value, VecNear(target, 1e-4f));
}

TEST(VectorSmoothDamp, MatchesTheScalarSpringAndLimitsSpeed) {
    // Along one axis the vector spring is the scalar one.
    float scalar = 0.0f, scalarVelocity = 0.0f;
    Vector3 vector, vectorVelocity;
    for (int frame = 0; frame < 30; ++frame) {
        scalar = Mathf::SmoothDamp(scalar, 5.0f, scalarVelocity, 0.4f, Mathf::Infinity, kFrame);
        vector = Vector3::SmoothDamp(vector, {0, 0, 5}, vectorVelocity, 0.4f, Mathf::Infinity, kFrame);
        EXPECT_NEAR(vector.z, scalar, 1e-5f) << "frame " << frame;
    }

    // The target is 50 away and 120 frames at speed 3 cover at most 6, so the limit stays in force
    // throughout. It must apply to the length of the velocity; limiting x and y separately would
    // bend the path off the line.
    Vector2 value, velocity;
    for (int frame = 0; frame < 120; ++frame) {
        Vector2 next = Vector2::SmoothDamp(value, {30, 40}, velocity, 0.5f, 3.0f, kFrame);
        EXPECT_LE(Vector2::Distance(next, value) / kFrame, 3.0f + 1e-3f) << "frame " << frame;
        value = next;
    }
    EXPECT_NEAR(value.x * 40 - value.y * 30, 0.0f, 1e-3f);  // Still on the line to the target.

    // A speed of 100 with 0.1 left to go would overshoot within one 0.1 s frame. The value is put
    // on the target and the velocity is cleared, so that the next call does not carry it past.
    Vector3 fastVelocity{0, 0, 100};
    EXPECT_EQ(Vector3::SmoothDamp({0, 0, 9.9f}, {0, 0, 10}, fastVelocity, 0.1f, Mathf::Infinity, 0.1f),
              Vector3(0, 0, 10));
    EXPECT_EQ(fastVelocity, Vector3::zero());
}

}  // namespace
}  // namespace kz
