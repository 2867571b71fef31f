#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/gl/image_fill.h"

namespace kz {
namespace {

// The area the quads cover and its centroid, each quad as its two triangles.
struct Coverage {
    float area = 0.0f;
    Vector2 centroid;
};

Coverage cover(const std::array<FillQuad, 3>& quads, int count) {
    Coverage c;
    Vector2 moment;
    const auto triangle = [&](Vector2 a, Vector2 b, Vector2 d) {
        const float area = std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        c.area += area;
        moment += (a + b + d) * (area / 3.0f);
    };
    for (int i = 0; i < count; ++i) {
        const auto& p = quads[i].position;
        triangle(p[0], p[1], p[2]);
        triangle(p[2], p[3], p[0]);
    }
    if (c.area > 0.0f) c.centroid = moment / c.area;
    return c;
}

struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float share;      // Of the square's area
    Vector2 towards;  // Signs of the centroid from the middle (0: on the axis)
};

class ImageFill : public ::testing::TestWithParam<Case> {};

// A 100 x 100 square about the origin: amounts of whole eighths cover whole
// eighths of it, however it is swept.
TEST_P(ImageFill, CoversItsShareOnTheRightSide) {
    const Case& c = GetParam();
    const Rect square(-50.0f, -50.0f, 100.0f, 100.0f);
    std::array<FillQuad, 3> quads;
    const int count = fillQuads(square, Rect(0, 0, 1, 1), c.method, c.origin, c.clockwise, c.amount, quads);
    const Coverage got = cover(quads, count);
    EXPECT_NEAR(got.area, c.share * 10000.0f, 1.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float at = axis == 0 ? got.centroid.x : got.centroid.y, want = axis == 0 ? c.towards.x : c.towards.y;
        if (want == 0.0f)
            EXPECT_NEAR(at, 0.0f, 0.5f) << "axis " << axis;
        else
            EXPECT_GT(at * want, 1.0f) << "axis " << axis << " at " << at;
    }
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 4; ++k) {
            const Vector2 p = quads[i].position[k], uv = quads[i].uv[k];
            EXPECT_NEAR(uv.x, (p.x + 50.0f) / 100.0f, 1e-4f);
            EXPECT_NEAR(uv.y, (p.y + 50.0f) / 100.0f, 1e-4f);
            EXPECT_TRUE(std::abs(p.x) <= 50.001f && std::abs(p.y) <= 50.001f) << "inside the image";
        }
}

INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFill,
    ::testing::Values(
        Case{FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {-1, 0}},
        Case{FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {1, 0}},
        Case{FillMethod::Vertical, 0, true, 0.5f, 0.5f, {0, -1}},
        Case{FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0, 1}},
        // From the bottom, clockwise on screen: down, then left, then up.
        Case{FillMethod::Radial360, 0, true, 0.25f, 0.25f, {-1, -1}},
        Case{FillMethod::Radial360, 0, false, 0.25f, 0.25f, {1, -1}},
        Case{FillMethod::Radial360, 0, true, 0.5f, 0.5f, {-1, 0}},
        Case{FillMethod::Radial360, 2, true, 0.5f, 0.5f, {1, 0}},
        Case{FillMethod::Radial360, 1, true, 0.75f, 0.75f, {-1, -1}},
        Case{FillMethod::Radial360, 3, true, 0.125f, 0.125f, {-1, 1}},
        Case{FillMethod::Radial360, 0, true, 0.875f, 0.875f, {-1, 1}},
        // About the middle of the bottom side: from the left over the top.
        Case{FillMethod::Radial180, 0, true, 0.5f, 0.5f, {-1, 0}},
        Case{FillMethod::Radial180, 0, false, 0.5f, 0.5f, {1, 0}},
        Case{FillMethod::Radial180, 0, true, 0.25f, 0.125f, {-1, -1}},
        Case{FillMethod::Radial180, 1, true, 0.5f, 0.5f, {0, -1}},
        // About the lower-left corner: from up to right.
        Case{FillMethod::Radial90, 0, true, 0.5f, 0.5f, {-1, 1}},
        Case{FillMethod::Radial90, 0, false, 0.5f, 0.5f, {1, -1}},
        Case{FillMethod::Radial90, 2, true, 0.5f, 0.5f, {1, -1}},
        Case{FillMethod::Radial360, 0, true, 1.0f, 1.0f, {0, 0}},
        Case{FillMethod::Radial90, 3, false, 0.0f, 0.0f, {0, 0}}));

TEST(ImageFillEdges, NothingForAnEmptyRectangleOrAmount) {
    std::array<FillQuad, 3> quads;
    EXPECT_EQ(fillQuads(Rect(0, 0, 0, 10), Rect(0, 0, 1, 1), FillMethod::Radial360, 0, true, 0.5f, quads), 0);
    EXPECT_EQ(fillQuads(Rect(0, 0, 10, 10), Rect(0, 0, 1, 1), FillMethod::Radial360, 0, true, NAN, quads), 0);
    // A wide bar fills by angle, not by area: an eighth of a turn from the
    // bottom reaches the bottom edge 10 units from its middle.
    const int count = fillQuads(Rect(0, 0, 200, 20), Rect(0, 0, 1, 1), FillMethod::Radial360, 0, true, 0.125f, quads);
    EXPECT_NEAR(cover(quads, count).area, 50.0f, 0.1f);
}

}  // namespace
}  // namespace kz
