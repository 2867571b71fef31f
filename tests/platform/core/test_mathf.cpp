/*
 * Exercises the scalar helpers of Mathf, mostly through tables: a test lists inputs beside
 * hand-worked results, loops over the rows and streams the failing input into the message.
 * Rounding, wrapping, interpolation and comparison are checked one call at a time. SmoothDamp also
 * writes its velocity argument, so the multi-frame tests keep one velocity variable alive across
 * the loop and pass each result back in as the next start. Exact comparison is used where a result
 * has to land on a value, and a tolerance where rounding error is expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/mathf.h"

namespace kz {
namespace {

struct RoundCase {
    float in;
    float out;
};

TEST(MathfRound, HalvesGoToEvenAndSignIsKept) {
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2 while 3.5 gives 4. The input
    // 0.49999997 is the float just below one half: adding 0.5 to it in float arithmetic already
    // rounds to 1, so rounding by floor(x + 0.5) would wrongly return 1 here.
    const RoundCase cases[] = {
        {0.5f, 0.0f},     {1.5f, 2.0f},
        {2.5f, 2.0f},     {3.5f, 4.0f},
        {-0.5f, -0.0f},   {-1.5f, -2.0f},
        {-2.5f, -2.0f},   {0.49999997f, 0},
        {0.50000006f, 1}, {2.4f, 2.0f},
        {2.6f, 3.0f},     {-2.6f, -3.0f},
        {-0.4f, -0.0f},   {0.0f, 0.0f},
        {1e9f, 1e9f},     {8388609.0f, 8388609.0f},  // Above 2^23 every float is already whole.
    };
    for (const RoundCase& c : cases) {
        float r = Mathf::Round(c.in);
        EXPECT_EQ(r, c.out) << "Round(" << c.in << ")";
        // Negative and positive zero compare equal, so the check above cannot tell them apart. The
        // sign bit is compared as well, which makes -0.4 have to give -0 rather than 0.
        EXPECT_EQ(std::signbit(r), std::signbit(c.out)) << "sign of Round(" << c.in << ")";
    }
    // NaN is unequal to itself, so it needs isnan instead of a row in the table.
    EXPECT_TRUE(std::isnan(Mathf::Round(std::nanf(""))));
    EXPECT_EQ(Mathf::Round(Mathf::Infinity), Mathf::Infinity);
}

TEST(MathfRound, IntegerConversionsHalveToEvenAndSaturate) {
    struct IntCase {
        float in;
        int round, floor, ceil;
    };
    // Each row gives the input, then round, floor and ceil: -1.5 is -2, -2 and -1. A plain cast of
    // a float outside the int range is undefined in C++, so the last rows fix what happens there:
    // large values and infinity stop at the nearest int limit, and NaN becomes 0.
    const IntCase cases[] = {
        {0.5f, 0, 0, 1},
        {1.5f, 2, 1, 2},
        {2.5f, 2, 2, 3},
        {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1},
        {-2.7f, -3, -3, -2},
        {7.0f, 7, 7, 7},
        {1e20f, INT32_MAX, INT32_MAX, INT32_MAX},
        {-1e20f, INT32_MIN, INT32_MIN, INT32_MIN},
        {Mathf::Infinity, INT32_MAX, INT32_MAX, INT32_MAX},
        {std::nanf(""), 0, 0, 0},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << "RoundToInt(" << c.in << ")";
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << "FloorToInt(" << c.in << ")";
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << "CeilToInt(" << c.in << ")";
    }
}

// Shared by three tests. For DeltaAngle a and b are two angles in degrees; for Repeat and PingPong
// a is the running value and b the length.
struct AngleCase {
    float a, b, expected;
};

TEST(MathfAngles, DeltaAngleIsTheShortestSignedTurn) {
    // An exact half turn is reported as +180 and not -180, whichever way it is written: 0 to -180
    // and 90 to -90 both expect 180. One degree further, 0 to 181, flips to the other side and
    // gives -179.
    const AngleCase cases[] = {
        {0, 90, 90},   {0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180},
        {0, 540, 180}, {720, 0, 0},   {-30, 30, 60}, {90, -90, 180}, {1080, 1, 1},  {0, 181, -179},
    };
    for (const AngleCase& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f)
            << "DeltaAngle(" << c.a << ", " << c.b << ")";
}

TEST(MathfAngles, RepeatWrapsIntoRange) {
    // The result lies from 0 up to but not including the length, for negative input too: -370 with
    // length 360 gives -370 + 720 = 350. An exact multiple such as 3 with length 3 wraps to 0.
    const AngleCase cases[] = {
        {5, 3, 2},       {-1, 3, 2},      {3, 3, 0},        {-3, 3, 0},
        {7.5f, 2.5f, 0}, {0.5f, 1, 0.5f}, {-370, 360, 350}, {0, 5, 0},
    };
    for (const AngleCase& c : cases)
        EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-5f) << "Repeat(" << c.a << ", " << c.b << ")";
}

TEST(MathfAngles, PingPongBouncesBetweenZeroAndLength) {
    // One full bounce takes twice the length. With length 2, an input of 6.5 is 2.5 into its
    // bounce of 4, and 4 - 2.5 = 1.5 on the way back down.
    const AngleCase cases[] = {
        {0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}, {6.5f, 2, 1.5f},
    };
    for (const AngleCase& c : cases)
        EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-5f) << "PingPong(" << c.a << ", " << c.b << ")";
}

TEST(MathfAngles, LerpAngleAndMoveTowardsAngleCrossZero) {
    // The result starts from the first angle and is not wrapped: the short turn from 350 to 10 is
    // +20, and half of it gives 360, not 0. Going from 10 to 350 the turn is -20, which gives 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0, 90, 2.0f), 90.0f, 1e-4f);  // t clamped.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10, 350, 5), 5.0f, 1e-4f);
    // Within reach it lands on the target as given, not its wrapped twin.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(MathfInterpolation, LerpClampsTAndInverseLerpHandlesEqualEnds) {
    struct LerpCase {
        float a, b, t, clamped, unclamped;
    };
    const LerpCase cases[] = {
        {0, 10, 0.5f, 5, 5},        {0, 10, 2, 10, 20}, {0, 10, -1, 0, -10},
        {10, 0, 0.25f, 7.5f, 7.5f}, {3, 3, 0.7f, 3, 3},
    };
    for (const LerpCase& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.clamped);
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(c.a, c.b, c.t), c.unclamped);
    }
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    // Reversed ends work as well: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 12), 0.8f);
    // Equal ends would make the division 0 / 0, so the expected answer is a plain 0.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // The curve is 3t^2 - 2t^3: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 3.0f), 10.0f);
}

TEST(MathfInterpolation, MoveTowardsNeverOvershoots) {
    float value = 0.0f;
    // Steps of 0.3 give 0.3, 0.6 and 0.9, and the fourth is cut short at 1. The remaining rounds
    // show that the value then stays put, which is why the final check can be exact.
    for (int i = 0; i < 10; ++i) {
        float next = Mathf::MoveTowards(value, 1.0f, 0.3f);
        EXPECT_LE(next, 1.0f);
        EXPECT_GE(next, value);
        value = next;
    }
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(5, -5, 20), -5.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 1, -0.5f), -0.5f);  // A negative step backs away.
}

TEST(MathfBasics, ClampSignAbsMinMax) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 5), 5);
    EXPECT_EQ(Mathf::Clamp(-7, 1, 5), 1);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // Zero counts as positive, and negative zero does too, so Sign never yields 0 for these
    // inputs.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
    EXPECT_EQ(Mathf::Abs(-2.5f), 2.5f);
    EXPECT_EQ(Mathf::Abs(-4), 4);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 9, 2}), 9);
    // An empty list gives 0. The list type is spelled out because bare empty braces carry no
    // element type to choose between the float and int overloads.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Min(std::initializer_list<int>{}), 0);
    EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
}

TEST(MathfBasics, ApproximatelyIsRelative) {
    struct ApproxCase {
        float a, b;
        bool equal;
    };
    // The tolerance grows with the operands: near 1e6 a gap of 0.5 passes and 2 fails, while near
    // 1 a gap of 0.00001 already fails. Against zero almost nothing is left of it, so 1e-30 counts
    // as different.
    const ApproxCase cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},   {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {0.0f, 1e-45f, true},      {0.0f, 1e-30f, false},
        {-1.0f, 1.0f, false},       {0.1f + 0.2f, 0.3f, true},
    };
    for (const ApproxCase& c : cases)
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << "Approximately(" << c.a << ", " << c.b << ")";
}

constexpr float kFrame = 1.0f / 60.0f;

TEST(MathfSmoothDamp, FirstStepMatchesTheSpring) {
    // Hand-evaluated: omega 2, x 0.2, decay 1/1.22108 = 0.8189472, change -10, temp -2,
    // so velocity 4 * decay and output 10 - 12 * decay.
    float velocity = 0.0f;
    float out = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(out, 0.172634f, 2e-6f);
    EXPECT_NEAR(velocity, 3.275789f, 2e-6f);
}

TEST(MathfSmoothDamp, ConvergesWithoutOvershoot) {
    for (float target : {10.0f, -4.0f, 0.001f}) {
        float value = 0.0f, velocity = 0.0f;
        float previous = value;
        for (int frame = 0; frame < 600; ++frame) {
            value = Mathf::SmoothDamp(value, target, velocity, 0.3f, Mathf::Infinity, kFrame);
            // Moves monotonically towards the target and never past it.
            EXPECT_LE(std::fabs(target - value), std::fabs(target - previous)) << "frame " << frame;
            // The product stays non-negative as long as the value has not passed the target,
            // whatever the target's sign. For target -4, a value of -3 gives (-1) * (-4) = 4,
            // while -5 would give -4.
            EXPECT_GE((target - value) * target, 0.0f) << "frame " << frame;
            previous = value;
        }
        EXPECT_NEAR(value, target, 1e-4f);
    }
}

TEST(MathfSmoothDamp, PassingTheTargetSnapsOntoItAndStops) {
    float velocity = 100.0f;
    // A speed of 100 over 0.1 seconds would carry the value about 10 units across a gap of only
    // 0.1. The step has to end exactly on the target with the velocity cleared, or the next frame
    // would fly past.
    float out = Mathf::SmoothDamp(9.9f, 10.0f, velocity, 0.1f, Mathf::Infinity, 0.1f);
    EXPECT_EQ(out, 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfSmoothDamp, MaxSpeedLimitsTheApproach) {
    float value = 0.0f, velocity = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        float next = Mathf::SmoothDamp(value, 100.0f, velocity, 0.5f, 2.0f, kFrame);
        EXPECT_LE((next - value) / kFrame, 2.0f + 1e-3f) << "frame " << frame;
        value = next;
    }
    // The loop covers 120 / 60 = 2 seconds, so at 2 units per second the value can reach at most
    // about 4.
    EXPECT_GT(value, 3.0f);  // Still moving at close to the limit.
}

TEST(MathfSmoothDamp, ZeroDeltaTimeHoldsStill) {
    float velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 5.0f, velocity, 0.2f, Mathf::Infinity, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.0f);
    float resting = 0.0f;
    // Already on the target with no time passing, a velocity worked out as distance over time
    // would be 0 / 0. The isnan check guards against that result being written back.
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, resting, 0.2f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_FALSE(std::isnan(resting));
}

TEST(MathfSmoothDamp, AngleTakesTheShortWayRound) {
    float angle = 350.0f, velocity = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        float next = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, kFrame);
        EXPECT_GE(next, angle) << "frame " << frame;  // Up through 360, never down through 180.
        angle = next;
    }
    // The angle climbs from 350 and is not wrapped, so it ends near 370. DeltaAngle compares it
    // with 10 as a direction.
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace kz
