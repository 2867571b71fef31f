/*
 * Steps a small world frame by frame and checks where a follow camera ends up when a wall stands
 * in its way. The fixture lines up a player, a target and a camera along z, so the expected result
 * can be read as a distance on that axis. The tests place walls, run frames through the world and
 * then read the camera's position; they set the rig's fields but leave the moving to the world
 * step.
 */
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"

namespace kz {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A player standing at the origin with its camera target 1.5 up; the rig
// wants the camera 4 straight behind it, at (0, 1.5, -4).
class FollowCameraWalls : public testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        player.addComponent<CharacterController>()->center = {0.0f, 1.0f, 0.0f};
        target.transform().setParent(&player.transform());
        target.transform().setLocalPosition({0.0f, 1.5f, 0.0f});
        eyes.setTag("MainCamera");
        camera = eyes.addComponent<Camera>();
        rig = eyes.addComponent<FollowCamera>();
        rig->follow = &target;
        // Zero offsets and zero damping keep the wanted position on the target's own line and let
        // one frame reach it, so the tests can check exact distances.
        rig->shoulderOffset = {};
        rig->verticalArmLength = 0.0f;
        rig->damping = 0.0f;
    }

    BoxCollider& wallAt(float z, bool trigger = false) {
        GameObject& go = world.createObject("Wall");
        go.transform().setPosition({0.0f, 1.5f, z});
        auto* box = go.addComponent<BoxCollider>();
        box->size = {6.0f, 3.0f, 0.5f};
        box->isTrigger = trigger;
        return *box;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kDt);
    }
    float behind() const { return -camera->transform().position().z; }

    // Declared first because the references below are initialised from it, in declaration order.
    World world;
    GameObject& player = world.createObject("Player");
    GameObject& target = world.createObject("CameraTarget");
    GameObject& eyes = world.createObject("Camera");
    Camera* camera = nullptr;
    FollowCamera* rig = nullptr;
};

TEST_F(FollowCameraWalls, AWallBehindThePlayerPullsTheCameraInFrontOfIt) {
    wallAt(-2.5f);  // Its near face at z = -2.25
    frames(1);
    EXPECT_NEAR(behind(), 2.25f - rig->collisionRadius, 1e-2f);
    EXPECT_NEAR(camera->transform().position().y, 1.5f, 1e-4f);
}

TEST_F(FollowCameraWalls, ThePlayersOwnCapsuleTriggersAndOtherLayersDoNotPullItIn) {
    // The cast starts inside the player's capsule, which must not stop it at once.
    wallAt(-2.5f, true);
    // Its near face is at z = -2.75, in the path to -4, so it is the cleared mask bit 9 that keeps
    // it from stopping the camera.
    wallAt(-3.0f).gameObject().layer = 9;
    rig->collisionLayers = Physics::kDefaultRaycastLayers & ~(1 << 9);
    frames(1);
    EXPECT_NEAR(behind(), 4.0f, 1e-4f);
}

TEST_F(FollowCameraWalls, ItSnapsInAtOnceThoughDampedAndEasesBackOutWhenTheWallGoes) {
    rig->damping = 0.5f;
    frames(1);
    EXPECT_NEAR(behind(), 4.0f, 1e-4f);
    BoxCollider& wall = wallAt(-2.5f);
    frames(1);
    EXPECT_LT(behind(), 2.25f);
    wall.gameObject().setActive(false);
    frames(1);
    EXPECT_GT(behind(), 2.25f);
    EXPECT_LT(behind(), 4.0f);
    // Sixty frames of kDt make one second, twice the damping value set above.
    frames(60);
    EXPECT_NEAR(behind(), 4.0f, 0.05f);
}

TEST_F(FollowCameraWalls, AWallWithTheTargetTurnedAwayStaysOutOfTheWay) {
    wallAt(-2.5f);
    target.transform().setEulerAngles({0.0f, 180.0f, 0.0f});  // The camera now wants z = +4
    frames(1);
    EXPECT_NEAR(camera->transform().position().z, 4.0f, 1e-4f);
}

}  // namespace
}  // namespace kz
