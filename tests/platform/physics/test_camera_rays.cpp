/*
 * Projects a collider's centre to the screen, turns that screen point back into a ray and checks
 * what the ray meets. The fixture supplies the camera and the round trip; each test adds boxes,
 * steps once so that they gain shapes, and then casts.
 */
#include <gtest/gtest.h>

#include "platform/app/screen.h"
#include "platform/render/camera.h"
#include "tests/platform/physics/physics_test.h"

namespace kz {
namespace {

// Picking: a ray from the camera through where a collider is drawn.
class CameraPicking : public test::PhysicsTest {
protected:
    CameraPicking() {
        GameObject& eyes = object("Eyes", {1.0f, 2.0f, -4.0f});
        // Turned about two axes and off the origin, so a mistaken sign or axis in either
        // conversion sends the ray wide.
        eyes.transform().setEulerAngles({10.0f, -15.0f, 0.0f});
        camera = eyes.addComponent<Camera>();
    }
    Ray rayThrough(const Vector3& worldPoint) const {
        return camera->ScreenPointToRay(camera->WorldToScreenPoint(
            worldPoint, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
    }

    Camera* camera = nullptr;
};

TEST_F(CameraPicking, ARayThroughABoxsProjectedCentreHitsIt) {
    BoxCollider& target = box("Crate", {-2.0f, 1.0f, 8.0f}, {1.0f, 1.0f, 1.0f});
    box("Other", {4.0f, 1.0f, 8.0f}, {1.0f, 1.0f, 1.0f});
    steps(1);
    const Ray ray = rayThrough(target.transform().position());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider.get(), &target);
    EXPECT_NEAR(Vector3::Distance(hit.point, ray.getPoint(hit.distance)), 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.magnitude(), 1.0f, 1e-4f);
    EXPECT_LT(Vector3::Dot(hit.normal, ray.direction()), 0.0f) << "the normal faces the camera";
    // The limit is worked out before the call, so `hit` can serve as both source and output.
    EXPECT_FALSE(Physics::Raycast(ray, hit, hit.distance - 0.01f)) << "maxDistance still applies";
}

TEST_F(CameraPicking, ATriggerInFrontIsHitOnlyWhenAsked) {
    BoxCollider& wall = box("Wall", {0.0f, 1.0f, 10.0f}, {2.0f, 2.0f, 0.5f});
    // The line from the camera to the wall's centre crosses the zone's near face, z = 4.75, after
    // 8.75 / 14 = 0.625 of the way, at x = 0.375, y = 1.375, well within the zone.
    BoxCollider& zone = box("Zone", {0.0f, 1.0f, 5.0f}, {2.0f, 2.0f, 0.5f}, true);
    steps(1);
    const Ray ray = rayThrough(wall.transform().position());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider.get(), &wall);
    ASSERT_TRUE(Physics::Raycast(ray, hit, Mathf::Infinity, Physics::kDefaultRaycastLayers, true));
    EXPECT_EQ(hit.collider.get(), &zone);
    Physics::setQueriesHitTriggers(true);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider.get(), &wall) << "the flag decides, not the global setting";
}

}  // namespace
}  // namespace kz
