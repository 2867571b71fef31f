/*
 * Tests which spheres a camera's frustum keeps and how large a sphere appears on screen, which in
 * turn picks its mesh detail. The fixture holds one camera at z = -10 looking along +z, and
 * frustum() rebuilds the planes from its current settings on each call. Change the camera first
 * and ask for the frustum afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/view_frustum.h"

namespace kz {
namespace {

class ViewFrustumTest : public testing::Test {
protected:
    void SetUp() override {
        camera = world.createObject("Eyes").addComponent<Camera>();
        // With the camera at z = -10 this puts the far plane at z = 90, which the far clip cases
        // are measured against.
        camera->farClipPlane = 100.0f;
        camera->transform().setPosition({0.0f, 1.0f, -10.0f});
    }
    ViewFrustum frustum(float aspect = 16.0f / 9.0f) const {
        // The view matrix stands on the right so that it applies first: world to camera, then
        // camera to clip space.
        return ViewFrustum(camera->projectionMatrix(aspect) * camera->worldToCameraMatrix());
    }

    World world;
    Camera* camera = nullptr;
};

TEST_F(ViewFrustumTest, SeesWhatIsInFrontWithinTheFarClipAndNotBehindOrBeside) {
    const ViewFrustum f = frustum();
    struct Case {
        const char* what;
        Vector3 centre;
        float radius;
        bool seen;
    };
    // A sphere counts as seen when part of it reaches inside: at z = 90.2 with radius 0.5 it
    // starts at 89.7, before the far plane. On the left, the view is about 10.3 wide to each side
    // at depth 10, so a centre at -11.5 is outside but a radius of 2 crosses the edge.
    const Case cases[] = {
        {"straight ahead", {0, 1, 0}, 0.5f, true},
        {"behind the camera", {0, 1, -20}, 0.5f, false},
        {"just inside the far clip", {0, 1, 89}, 0.5f, true},
        {"beyond the far clip", {0, 1, 95}, 0.5f, false},
        {"straddling the far clip", {0, 1, 90.2f}, 0.5f, true},
        {"far off to the right", {40, 1, 0}, 1.0f, false},
        {"over the left edge but reaching in", {-11.5f, 1, 0}, 2.0f, true},
        {"high above", {0, 30, 0}, 1.0f, false},
        {"round the camera itself", {0, 1, -10}, 1.0f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(f.sees(c.centre, c.radius), c.seen) << c.what;
}

TEST_F(ViewFrustumTest, ANarrowerViewCullsWhatAWideOneSees) {
    const Vector3 aside{8, 1, 0};
    EXPECT_TRUE(frustum(16.0f / 9.0f).sees(aside, 0.5f));
    // At depth 10 the half width drops from about 10.3 to 10 * tan 10 * 16 / 9, about 3.1, leaving
    // x = 8 well outside.
    camera->fieldOfView = 20.0f;
    EXPECT_FALSE(frustum(16.0f / 9.0f).sees(aside, 0.5f));
}

TEST_F(ViewFrustumTest, SizeOnScreenPicksTheTessellation) {
    // A 60 degree view 720 pixels high: 1 unit at 10 units away is 720 / (2 tan 30) / 10 pixels.
    const float ppu = pixelsPerUnit(camera->projectionMatrix(16.0f / 9.0f), 720.0f);
    EXPECT_NEAR(ppu, 360.0f / std::tan(30.0f * Mathf::Deg2Rad), 0.01f);
    // A radius of 0.5 is one unit across, so the result is the scale divided by the distance:
    // about 623.5 / 10 = 62.4 pixels.
    EXPECT_NEAR(pixelsAcross(0.5f, 10.0f, ppu, false), ppu / 10.0f, 1e-3f);
    EXPECT_NEAR(pixelsAcross(0.5f, 10.0f, 100.0f, true), 100.0f, 1e-3f)
        << "distance does not matter when orthographic";
    struct Case {
        float pixels;
        MeshDetail detail;
    };
    // Each threshold belongs to the finer level, and one pixel less drops to the next.
    const Case cases[] = {{1000, MeshDetail::Fine},
                          {kFinePixels, MeshDetail::Fine},
                          {kFinePixels - 1, MeshDetail::Medium},
                          {kMediumPixels, MeshDetail::Medium},
                          {kMediumPixels - 1, MeshDetail::Coarse},
                          {kCoarsePixels, MeshDetail::Coarse},
                          {kCoarsePixels - 1, MeshDetail::Tiny},
                          {2, MeshDetail::Tiny}};
    for (const Case& c : cases) EXPECT_EQ(detailFor(c.pixels), c.detail) << c.pixels;
}

}  // namespace
}  // namespace kz
