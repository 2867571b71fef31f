/*
 * Checks the ray and ball tests for bare shapes by calling them directly, without a world. Boxes,
 * spheres and capsules are centred on the origin and given by their sizes alone. Ray cases come
 * from a table and go through one test that picks the function by shape number; ball cases sit at
 * or just past the touching distance. In the table a ray counts as a hit only when it enters from
 * outside: starting inside, or on the surface and heading out, is a miss.
 */
#include <gtest/gtest.h>

#include "platform/physics/detail/primitive_queries.h"

namespace kz::detail {
namespace {

struct RayCase {
    const char* name;
    int shape;  // 0 box (half size 1), 1 sphere (radius 1), 2 capsule along y (radius 0.5, ball centres at y
                // = +-1)
    Vector3 origin;
    Vector3 direction;
    bool hit;
    float t;
    Vector3 normal;
};

class PrimitiveRays : public ::testing::TestWithParam<RayCase> {};

TEST_P(PrimitiveRays, HitTheNearSurfaceExactly) {
    const RayCase& c = GetParam();
    // Unit length makes t a distance: the box diagonal goes 2 along both x and y, so t = 2 *
    // sqrt(2).
    const Vector3 d = c.direction.normalized();
    float t = -1.0f;
    Vector3 n;
    bool hit = false;
    switch (c.shape) {
        case 0:
            hit = rayBox(c.origin, d, {1, 1, 1}, t, n);
            break;
        case 1:
            hit = raySphere(c.origin, d, 1.0f, t, n);
            break;
        default:
            // The 1.0 is the distance from the middle to each ball centre and the 1 picks the y
            // axis, so the tips lie at y = +-1.5.
            hit = rayCapsule(c.origin, d, 0.5f, 1.0f, 1, t, n);
            break;
    }
    ASSERT_EQ(hit, c.hit) << c.name;
    // After a miss the distance and normal have no meaning, so the table's values for them are
    // placeholders.
    if (!hit) return;
    EXPECT_NEAR(t, c.t, 1e-5f) << c.name;
    EXPECT_NEAR(n.x, c.normal.x, 1e-5f) << c.name;
    EXPECT_NEAR(n.y, c.normal.y, 1e-5f) << c.name;
    EXPECT_NEAR(n.z, c.normal.z, 1e-5f) << c.name;
}

// The grazed sphere is met at x = 0.6, where z = -sqrt(1 - 0.36) = -0.8. The cap edge ray passes
// 0.3 above the ball centre at y = 1, so it enters 0.4 before it, with normal (-0.4, 0.3) / 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, PrimitiveRays,
    ::testing::Values(
        RayCase{"box face", 0, {0, 0, -5}, {0, 0, 1}, true, 4, {0, 0, -1}},
        RayCase{"box from above", 0, {0.5f, 3, 0.5f}, {0, -1, 0}, true, 2, {0, 1, 0}},
        RayCase{"box diagonal", 0, {-3, -3, 0}, {1, 1, 0}, true, 2.8284271f, {-1, 0, 0}},
        RayCase{"box pointing away", 0, {0, 0, -5}, {0, 0, -1}, false, 0, {}},
        RayCase{"box passing by", 0, {0, 1.01f, -5}, {0, 0, 1}, false, 0, {}},
        RayCase{"box from inside", 0, {0, 0, 0}, {0, 0, 1}, false, 0, {}},
        RayCase{"box from its face", 0, {0, 0, -1}, {0, 0, -1}, false, 0, {}},
        RayCase{"sphere", 1, {0, 0, -3}, {0, 0, 1}, true, 2, {0, 0, -1}},
        RayCase{"sphere grazed", 1, {0.6f, 0, -3}, {0, 0, 1}, true, 3.0f - 0.8f, {0.6f, 0, -0.8f}},
        RayCase{"sphere from inside", 1, {0, 0.5f, 0}, {0, 1, 0}, false, 0, {}},
        RayCase{"capsule side", 2, {-3, 0.5f, 0}, {1, 0, 0}, true, 2.5f, {-1, 0, 0}},
        RayCase{"capsule top", 2, {0, 5, 0}, {0, -1, 0}, true, 3.5f, {0, 1, 0}},
        RayCase{"capsule cap edge", 2, {-3, 1.3f, 0}, {1, 0, 0}, true, 3.0f - 0.4f, {-0.8f, 0.6f, 0}},
        RayCase{"capsule above", 2, {-3, 1.6f, 0}, {1, 0, 0}, false, 0, {}},
        RayCase{"capsule from its bottom point", 2, {0, -1.5f, 0}, {0, -1, 0}, false, 0, {}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(PrimitiveBalls, TouchingCountsAndAGapDoesNot) {
    EXPECT_TRUE(ballTouchesBox({0, 2, 0}, 1.0f, {1, 1, 1}));
    EXPECT_FALSE(ballTouchesBox({0, 2.01f, 0}, 1.0f, {1, 1, 1}));
    // Near a corner the distance is to the corner, not to the faces' planes.
    EXPECT_FALSE(ballTouchesBox({1.8f, 1.8f, 0}, 1.0f, {1, 1, 1}));
    EXPECT_TRUE(ballTouchesSphere({3, 0, 0}, 1.0f, 2.0f));
    EXPECT_FALSE(ballTouchesSphere({3, 0.1f, 0}, 1.0f, 2.0f));
    // Exactly 1 from the upper ball centre, the sum of both radii; the next ball is 1.1 away from
    // it.
    EXPECT_TRUE(ballTouchesCapsule({1, 1, 0}, 0.5f, 0.5f, 1.0f, 1));
    EXPECT_FALSE(ballTouchesCapsule({0, 2.1f, 0}, 0.5f, 0.5f, 1.0f, 1));
    EXPECT_TRUE(ballTouchesCapsule({0, 0, 2.9f}, 0.5f, 0.5f, 2.0f, 2));
}

TEST(PrimitiveBalls, TrianglesAreMeasuredToTheirNearestPart) {
    const Vector3 a{0, 0, 0}, b{2, 0, 0}, c{0, 0, 2};
    EXPECT_EQ(closestOnTriangle({0.5f, 3, 0.5f}, a, b, c), Vector3(0.5f, 0, 0.5f));  // the face
    EXPECT_EQ(closestOnTriangle({-1, 1, -1}, a, b, c), a);                           // a corner
    EXPECT_EQ(closestOnTriangle({1, 0, -3}, a, b, c), Vector3(1, 0, 0));             // an edge
    // Lies beyond the edge x + z = 2, whose nearest point is its middle.
    EXPECT_EQ(closestOnTriangle({2, 0, 2}, a, b, c), Vector3(1, 0, 1));              // the long edge
    EXPECT_TRUE(ballTouchesTriangle({0.5f, 1, 0.5f}, 1.0f, a, b, c));
    EXPECT_FALSE(ballTouchesTriangle({0.5f, 1.01f, 0.5f}, 1.0f, a, b, c));
}

}  // namespace
}  // namespace kz::detail
