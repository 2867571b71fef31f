/*
 * Pins down the rotation conventions of Quaternion: angles in degrees, a left-handed turn
 * direction, Euler angles applied z, x, y, and products that apply the right operand first. Known
 * directions and composed axis turns establish these rules, and the later tests rely on them when
 * they use Euler to state an expected rotation. Read-back tests go from angles to a quaternion and
 * back, comparing rotations wherever several angle triples describe the same one. Degenerate input
 * such as zero vectors, opposite directions and straight up or down has fixed results, which are
 * checked too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/core/log.h"
#include "platform/core/quaternion.h"
#include "tests/platform/core/math_test_helpers.h"

namespace kz {
namespace {

using test::angleDistance;
using test::kTolerance;
using test::RotationNear;
using test::VecNear;

TEST(QuaternionEuler, AppliesZThenXThenY) {
    // Besides plain angles the rows include several turns (725, -400) and pitches of exactly 90
    // and -90, where yaw and roll share an axis.
    const Vector3 cases[] = {
        {0, 0, 0},     {30, 0, 0},     {0, 45, 0},       {0, 0, 60},   {10, 20, 30},
        {-45, 120, 5}, {80, -170, 95}, {370, 725, -400}, {90, 30, 45}, {-90, 200, -10},
    };
    for (const Vector3& e : cases) {
        // The right operand acts first, so the z turn is written last although it happens first.
        // Swapping any two factors would describe a different order.
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) *
                              Quaternion::AngleAxis(e.x, Vector3::right()) *
                              Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_THAT(Quaternion::Euler(e), RotationNear(composed, 1e-6f)) << e.x << ", " << e.y << ", " << e.z;
    }
}

TEST(QuaternionRotation, DirectionsFollowTheLeftHandedRule) {
    struct Case {
        Vector3 euler, in, out;
    };
    // Seen from the rows, positive yaw takes forward to right, positive pitch takes forward to
    // down, and positive roll takes right to up. In the row with pitch and yaw both 90, forward
    // pitches down and the yaw about the vertical axis then leaves it there.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 90, 0}, Vector3::right(), Vector3::back()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{0, 180, 0}, Vector3::forward(), Vector3::back()},
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{0, 0, 90}, Vector3::up(), Vector3::left()},
        // Roll first, then pitch, then yaw: right rolls to up, then stays up.
        {{0, 90, 90}, Vector3::right(), Vector3::up()},
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 0}, Vector3{1, 2, 3}, Vector3{1, 2, 3}},
        {{0, 90, 0}, Vector3{2, 0, 0}, Vector3{0, 0, -2}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(Quaternion::Euler(c.euler) * c.in, VecNear(c.out, kTolerance))
            << c.euler.x << ", " << c.euler.y << ", " << c.euler.z;
}

TEST(QuaternionRotation, CompositionAppliesTheRightOperandFirst) {
    Quaternion a = Quaternion::Euler(0, 90, 0);
    Quaternion b = Quaternion::Euler(90, 0, 0);
    Vector3 v{0.3f, -1, 2};
    EXPECT_THAT((a * b) * v, VecNear(a * (b * v), kTolerance));
    // In a * b the pitch b acts first and sends forward to down, which the yaw a does not move. In
    // b * a the yaw sends forward to right, which the pitch about that same axis leaves alone. The
    // two results differ, so swapped operands cannot pass.
    EXPECT_THAT((a * b) * Vector3::forward(), VecNear(Vector3::down(), kTolerance));
    EXPECT_THAT((b * a) * Vector3::forward(), VecNear(Vector3::right(), kTolerance));
    Quaternion c = a;
    c *= b;
    EXPECT_EQ(c, a * b);

    Quaternion q = Quaternion::Euler(12, 230, -40);
    EXPECT_THAT(q * Quaternion::Inverse(q), RotationNear(Quaternion::identity(), 1e-6f));
    EXPECT_THAT(Quaternion::Inverse(q) * (q * v), VecNear(v, kTolerance));
    EXPECT_EQ(Quaternion{}, Quaternion::identity());
}

struct EulerReadCase {
    Vector3 in, out;
};

TEST(QuaternionEulerAngles, ReadBackInRangeAndCanonical) {
    // Each component wraps separately when the pitch is within 90 degrees of level: 370, -30, 725
    // reads back as 370 - 360 = 10, -30 + 360 = 330 and 725 - 720 = 5.
    const EulerReadCase cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, -0.001f, 0}, {0, 359.999f, 0}},
        {{370, -30, 725}, {10, 330, 5}},
        {{45, 270, 180}, {45, 270, 180}},
        {{-89, 0, 0}, {271, 0, 0}},
        {{89, 10, 20}, {89, 10, 20}},
        // Pitch past the pole reads back as the equivalent pitch within +-90.
        {{100, 0, 0}, {80, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
    };
    for (const EulerReadCase& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << "component " << i << " of " << c.in.x << ", " << c.in.y << ", "
                                  << c.in.z;
            // The upper bound is strict. Adding 360 to a tiny negative angle rounds to exactly 360
            // in float, and that has to be reported as 0 or something just below 360.
            EXPECT_LT(e[i], 360.0f) << "component " << i << " of " << c.in.x << ", " << c.in.y << ", "
                                    << c.in.z;
            // A plain difference would call 359.999 and 0 almost a full turn apart, although they
            // are nearly the same direction. Hence the comparison through angleDistance.
            EXPECT_LT(angleDistance(e[i], c.out[i]), 2e-3f) << "component " << i << " of " << c.in.x << ", "
                                                            << c.in.y << ", " << c.in.z << " read " << e[i];
        }
    }
}

TEST(QuaternionEulerAngles, RoundTripNearStraightUpAndDown) {
    // The rows sit on the poles and slightly to either side, where yaw and roll become hard to
    // tell apart.
    const Vector3 cases[] = {
        {90, 0, 0},       {-90, 0, 0},        {90, 30, 45},        {-90, 200, -10}, {270, 15, 0},
        {89.99f, 30, 20}, {89.9999f, 30, 20}, {-89.999f, 100, 70}, {90.001f, 5, 5}, {89.5f, -60, 33},
    };
    for (const Vector3& in : cases) {
        Quaternion q = Quaternion::Euler(in);
        Vector3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // The rotation is compared and not the angles, since near the pole quite different yaw and
        // roll pairs give almost the same rotation.
        EXPECT_THAT(Quaternion::Euler(e), RotationNear(q, 2e-5f)) << in.x << ", " << in.y << ", " << in.z;
        // Where the input is canonical, pitch reads back as given.
        float canonicalPitch = Mathf::Repeat(in.x, 360.0f);
        // A pitch outside this range comes back as an equivalent one with yaw and roll changed, so
        // 270 and 90.001 skip the direct comparison.
        if (in.x >= -90 && in.x <= 90) {
            EXPECT_LT(angleDistance(e.x, canonicalPitch), 1e-2f);
        }
    }
    // Exactly at the pole the roll folds into the yaw.
    Vector3 pole = Quaternion::Euler(90, 30, 45).eulerAngles();
    EXPECT_NEAR(pole.x, 90.0f, 1e-3f);
    EXPECT_EQ(pole.z, 0.0f);
    // With pitch at 90 both turns are about the vertical axis and only their difference survives:
    // 30 - 45 = -15, which reads as 345.
    EXPECT_LT(angleDistance(pole.y, 345.0f), 1e-3f);  // yaw - roll.
}

TEST(QuaternionEulerAngles, RandomRotationsRoundTrip) {
    // The fixed seed repeats the same stream on each run, so a failing case number can be
    // reproduced. ASSERT is used in the loop so that the first bad case ends the test instead of
    // flooding the log.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
    for (int i = 0; i < 500; ++i) {
        Quaternion q = Quaternion::Euler(angle(rng), angle(rng), angle(rng));
        Vector3 e = q.eulerAngles();
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(e[k], 0.0f);
            ASSERT_LT(e[k], 360.0f);
        }
        ASSERT_THAT(Quaternion::Euler(e), RotationNear(q, 2e-5f)) << "case " << i;
    }
}

TEST(QuaternionLookRotation, FacesForwardWithUpAsUpAsPossible) {
    EXPECT_THAT(Quaternion::LookRotation(Vector3::forward()), RotationNear(Quaternion::identity(), 1e-6f));
    EXPECT_THAT(Quaternion::LookRotation(Vector3::right()), RotationNear(Quaternion::Euler(0, 90, 0), 1e-6f));
    // The length of the forward vector must not matter, so 5 times back gives the same half turn
    // as back itself.
    EXPECT_THAT(Quaternion::LookRotation(Vector3::back() * 5.0f),
                RotationNear(Quaternion::Euler(0, 180, 0), 1e-6f));
    EXPECT_THAT(Quaternion::LookRotation(Vector3::down()), RotationNear(Quaternion::Euler(90, 0, 0), 1e-6f));
    // With forward unchanged, only roll can bring the up axis onto the requested right direction.
    // A roll of +90 takes up to left, so -90 takes it to right.
    EXPECT_THAT(Quaternion::LookRotation(Vector3::forward(), Vector3::right()),
                RotationNear(Quaternion::Euler(0, 0, -90), 1e-6f));
    // A zero forward names no direction, and the result is the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());

    const Vector3 forwards[] = {{1, 2, 3}, {-4, 0.5f, -1}, {0, -1, 0.01f}, {0.2f, 0, -7}};
    for (const Vector3& f : forwards) {
        Quaternion q = Quaternion::LookRotation(f);
        EXPECT_THAT(q * Vector3::forward(), VecNear(f.normalized(), kTolerance));
        Vector3 up = q * Vector3::up();
        // Up stays in the vertical plane through forward and leans upwards.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::up(), f).normalized()), 0.0f, kTolerance);
        EXPECT_GT(up.y, 0.0f);
    }
}

TEST(QuaternionLookRotation, ForwardParallelToUpTakesTheShortestTurn) {
    // Here forward and up span no plane, so the usual construction has no right axis. The expected
    // answer is a quarter turn that keeps right where it was: looking up is a pitch of -90,
    // written as 270 below.
    for (const Vector3& f : {Vector3::up(), Vector3::down(), Vector3::up() * 3.0f}) {
        Quaternion q = Quaternion::LookRotation(f);
        EXPECT_THAT(q * Vector3::forward(), VecNear(f.normalized(), kTolerance));
        EXPECT_THAT(q * Vector3::right(), VecNear(Vector3::right(), kTolerance));
    }
    EXPECT_THAT(Quaternion::LookRotation(Vector3::up()), RotationNear(Quaternion::Euler(270, 0, 0), 1e-6f));
    // A zero up is as undefined as a parallel one.
    EXPECT_THAT(Quaternion::LookRotation(Vector3::right(), Vector3::zero()) * Vector3::forward(),
                VecNear(Vector3::right(), kTolerance));
}

TEST(QuaternionFromTo, ShortestArcIncludingOppositeAndZero) {
    EXPECT_THAT(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()),
                RotationNear(Quaternion::Euler(0, 90, 0), 1e-6f));
    // Lengths differ on purpose, as only direction counts. The last two pairs are opposite, where
    // any perpendicular axis would serve, so the test checks where the vector ends up and not
    // which axis was chosen.
    const std::pair<Vector3, Vector3> pairs[] = {
        {{1, 0, 0}, {0, 0, 5}},
        {{1, 2, 3}, {-3, 1, 0.5f}},
        {{0, 0, 1}, {0, 0, -1}},
        {{1, 1, 0}, {-2, -2, 0}},
    };
    for (const auto& [from, to] : pairs) {
        Quaternion q = Quaternion::FromToRotation(from, to);
        EXPECT_THAT(q * from.normalized(), VecNear(to.normalized(), kTolerance));
        // The whole turn must be no larger than the angle between the vectors. This rules out an
        // extra twist about the target, which the check above would not notice.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(from, to), 1e-2f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionAngleAxis, BuildsAndReadsBack) {
    Quaternion q = Quaternion::AngleAxis(30, {1, 1, 0});
    float angle = 0;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 30.0f, 1e-3f);
    EXPECT_THAT(axis, VecNear(Vector3(1, 1, 0).normalized(), kTolerance));

    // Half of 270 is 135, whose cosine is negative, so w is negative here. Reading back has to
    // keep that sign: flipping it would report 90 degrees about the opposite axis.
    Quaternion::AngleAxis(270, Vector3::up()).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 270.0f, 1e-3f);
    EXPECT_THAT(axis, VecNear(Vector3::up(), kTolerance));

    // No turn has no axis of its own, so a fixed one, right, is reported along with angle 0.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right());
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
    EXPECT_THAT(Quaternion(0, 0, 0, 2).normalized(), RotationNear(Quaternion::identity(), 0.0f));
}

TEST(QuaternionInterpolation, SlerpAndLerpTakeTheShortArcWithTClamped) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};  // The same rotation, other hemisphere.
    struct Case {
        Quaternion from, to;
        float t;
        Quaternion expected;
    };
    // Among the rows, 10 to 350 passes through 0 and not 180, and the 0.01 degree arc covers ends
    // so close that the sine in the slerp formula is nearly zero. Values of t outside 0 to 1
    // return the nearer end.
    const Case cases[] = {
        {a, b, 0.5f, Quaternion::Euler(0, 45, 0)},
        {a, b, 0.25f, Quaternion::Euler(0, 22.5f, 0)},
        {a, negB, 0.5f, Quaternion::Euler(0, 45, 0)},
        {a, b, 2.0f, b},
        {a, b, -1.0f, a},
        {Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f, a},
        {Quaternion::Euler(0, 0, 0), Quaternion::Euler(0, 0.01f, 0), 0.5f, Quaternion::Euler(0, 0.005f, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(Quaternion::Slerp(c.from, c.to, c.t), RotationNear(c.expected, 1e-5f)) << "t " << c.t;
        // Lerp matches at the ends and middle of a symmetric arc.
        if (c.t == 0.5f || c.t <= 0.0f || c.t >= 1.0f) {
            EXPECT_THAT(Quaternion::Lerp(c.from, c.to, c.t), RotationNear(c.expected, 1e-5f)) << "t " << c.t;
        }
    }
    EXPECT_THAT(Quaternion::SlerpUnclamped(a, b, 2.0f), RotationNear(Quaternion::Euler(0, 180, 0), 1e-5f));
    EXPECT_LT((Quaternion::LerpUnclamped(a, b, -1.0f) * Vector3::forward()).x,
              0.0f);  // Extrapolates backwards.
    // Slerp turns at constant speed; Lerp does not.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, Quaternion::Euler(0, 160, 0), 0.25f)), 40.0f,
                1e-2f);
}

TEST(QuaternionInterpolation, AngleAndRotateTowards) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 100, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // Negating all four components leaves the rotation unchanged, so the angle between the two has
    // to be 0 and not 360.
    EXPECT_EQ(Quaternion::Angle(b, Quaternion{-b.x, -b.y, -b.z, -b.w}), 0.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0, 180)), 180.0f, 1e-3f);

    Quaternion current = a;
    // The 90 degree gap closes by 25, 25, 25 and then the remaining 15. The other four steps start
    // on the target and must stay there.
    for (int step = 0; step < 8; ++step) {
        Quaternion next = Quaternion::RotateTowards(current, b, 25.0f);
        EXPECT_LE(Quaternion::Angle(current, next), 25.0f + 1e-2f);
        EXPECT_LE(Quaternion::Angle(next, b), Quaternion::Angle(current, b));
        current = next;
    }
    EXPECT_EQ(current, b);  // Lands exactly.
}

TEST(QuaternionIndexing, ComponentsAndBadIndex) {
    Quaternion q{1, 2, 3, 4};
    EXPECT_EQ(q[0], 1.0f);
    EXPECT_EQ(q[3], 4.0f);
    q[2] = 9.0f;
    EXPECT_EQ(q.z, 9.0f);
    // The capture has to exist before the bad access, or the message would be gone by the time it
    // is looked for. Index 4 is one past w; the read still returns w, which is 4, and logs the
    // index.
    LogCapture capture;
    EXPECT_EQ(q[4], 4.0f);
    EXPECT_TRUE(capture.contains("Quaternion: component index 4 is out of range"));
}

}  // namespace
}  // namespace kz
