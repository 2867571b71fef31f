/*
 * Tests the Random functions, which draw from one shared stream that InitState restarts. Every
 * draw moves that stream on, so a test that depends on particular numbers seeds it first, and
 * again before each draw that has to see the same position. The checks cover replay of a seed, the
 * bounds and spread of integer and float ranges, and points on unit shapes. The seeds are
 * constants, so the statistical checks give the same outcome on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/core/quaternion.h"
#include "platform/core/random.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"

namespace kz {
namespace {

// One draw of each kind, so a replay covers every entry point.
std::vector<float> drawMixed(int rounds) {
    // The order and number of draws are part of the result, since each one advances the shared
    // stream. The integers stay below 1000 and are therefore exact as floats, which lets two runs
    // be compared with plain equality.
    std::vector<float> out;
    for (int i = 0; i < rounds; ++i) {
        out.push_back(static_cast<float>(Random::next() % 1000));
        out.push_back(static_cast<float>(Random::Range(0, 100)));
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(Random::value());
        Vector3 v = Random::insideUnitSphere();
        out.push_back(v.x + v.y + v.z);
    }
    return out;
}

TEST(RandomSeed, TheSameSeedReplaysTheSameSequence) {
    Random::InitState(42);
    EXPECT_EQ(Random::seed(), 42u);
    std::vector<float> first = drawMixed(200);
    Random::InitState(42);
    EXPECT_EQ(drawMixed(200), first);
    Random::InitState(43);
    EXPECT_NE(drawMixed(200), first);
    Random::InitState(0);
    std::vector<float> zero = drawMixed(200);
    EXPECT_NE(zero, first);
    // A generator stuck in one state would repeat the same few numbers. The 200 rounds give 1000
    // values, and more than 100 of them must be distinct.
    EXPECT_GT(std::set<float>(zero.begin(), zero.end()).size(), 100u) << "seed 0 is not a stuck stream";
}

TEST(RandomRange, IntegerRangeExcludesItsUpperBoundAndReachesEveryValue) {
    struct Case {
        int min, max;
    };
    // The last two rows touch the ends of the int range, where arithmetic on the bounds could
    // overflow.
    const Case cases[] = {
        {0, 100},
        {0, 1},
        {0, 2},
        {-5, 5},
        {-10, -3},
        {1, 2},
        {3, 17},
        {INT_MIN, INT_MIN + 3},
        {INT_MAX - 3, INT_MAX},
    };
    Random::InitState(7);
    for (const Case& c : cases) {
        const int64_t span = int64_t{c.max} - c.min;
        std::set<int> seen;
        // With 100 draws per possible value, the chance of missing a given one is below about
        // e^-100, so an absent value points to the range and not to bad luck.
        for (int64_t i = 0; i < span * 100; ++i) {
            int r = Random::Range(c.min, c.max);
            ASSERT_GE(r, c.min) << "[" << c.min << ", " << c.max << ")";
            ASSERT_LT(r, c.max) << "[" << c.min << ", " << c.max << ")";
            seen.insert(r);
        }
        EXPECT_EQ(static_cast<int64_t>(seen.size()), span) << "[" << c.min << ", " << c.max << ")";
    }
}

TEST(RandomRange, EmptyOrReversedIntegerRangeGivesItsMinimum) {
    struct Case {
        int min, max;
    };
    // The first argument is returned even when it is the larger one: Range(5, 2) gives 5, not 2.
    // In the last row the difference between the bounds does not fit in an int.
    const Case cases[] = {{7, 7}, {5, 2}, {0, 0}, {-1, -4}, {INT_MAX, INT_MIN}};
    for (const Case& c : cases)
        for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(c.min, c.max), c.min) << c.min << ", " << c.max;
}

TEST(RandomRange, TheWidestIntegerRangeStaysInside) {
    Random::InitState(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, too large for an int. Seeing both signs shows that
        // the draws are not confined to one half.
        int r = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(r, INT_MAX);
        negative |= r < 0;
        positive |= r > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomRange, FloatRangeStaysWithinBothBounds) {
    struct Case {
        float a, b;
    };
    const Case cases[] = {
        {0, 1}, {-1, 1}, {0.001f, 0.002f}, {-165.955994f, 994.369629f},
        {5, 5}, {3, -2}, {-1e6f, 1e6f},    {100, 100.5f},
    };
    Random::InitState(11);
    for (const Case& c : cases) {
        // Unlike the integer version, float bounds may come in either order and the draws still
        // spread between them, as the row 3, -2 checks. The bounds are sorted here only for the
        // comparisons.
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        float least = hi, most = lo;
        for (int i = 0; i < 20000; ++i) {
            float r = Random::Range(c.a, c.b);
            least = std::min(least, r);
            most = std::max(most, r);
        }
        EXPECT_GE(least, lo) << c.a << ", " << c.b;
        EXPECT_LE(most, hi) << c.a << ", " << c.b;
        // Spread over the range rather than stuck at one end.
        EXPECT_LE(least, lo + (hi - lo) * 0.01f) << c.a << ", " << c.b;
        // Of 20000 even draws about 200 fall in each outer hundredth, so both ends should be
        // reached easily. For the row 5, 5 the margin is zero and each draw has to be exactly 5.
        EXPECT_GE(most, hi - (hi - lo) * 0.01f) << c.a << ", " << c.b;
    }
}

TEST(RandomRange, TheTopOfTheStreamReachesTheUpperBoundAndNotPast) {
    // The first draw of this seed is the stream's top, which value() maps to 1.
    constexpr uint64_t kTopSeed = 49734131;
    Random::InitState(kTopSeed);
    EXPECT_EQ(Random::value(), 1.0f);
    // a + (b - a) * 1 rounds past b for this pair unless the result is kept in range.
    Random::InitState(kTopSeed);
    EXPECT_EQ(Random::Range(-165.955994f, 994.369629f), 994.369629f);
    Random::InitState(kTopSeed);
    // With the bounds reversed the top of the stream still maps to the second argument, which is
    // now the lower bound.
    EXPECT_EQ(Random::Range(994.369629f, -165.955994f), -165.955994f);
}

TEST(RandomShapes, PointsLieInsideOrOnTheirShapes) {
    Random::InitState(5);
    for (int i = 0; i < 2000; ++i) {
        float v = Random::value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        EXPECT_LE(Random::insideUnitCircle().magnitude(), 1.0f + 1e-6f);
        EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-6f);
        EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        Quaternion q = Random::rotation();
        // The dot product of a quaternion with itself is its squared length, so this checks that
        // the rotation is of unit length.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace kz
