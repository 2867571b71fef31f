/*
 * Runs a third-person character controller through simulated frames and checks speed, turning,
 * jumping, ground detection and the camera target. The fixture builds a small scene; a test adds
 * the controller, writes the stick, look and buttons into the player's input record, steps the
 * world by a fixed time and reads back velocity, position, angles or animator parameters. Input
 * stays as written from frame to frame unless the test or the controller changes it. Frame counts
 * matter, since speed and yaw ease over several frames and the jump and fall timeouts run in
 * simulated time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/app/player_input.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/quaternion.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "player/third_person_controller.h"

namespace {

// Fifty of these steps make one simulated second, so a frame count reads as n × 0.02 s: frames(30)
// is 0.6 s and frames(100) is 2 s.
constexpr float kStep = 0.02f;
constexpr int kPlayerLayer = 8;
constexpr int kGroundLayer = 0;

// A floor whose top is at y = 0, a camera and the player standing on the floor,
// on a layer of its own so its capsule never counts as ground.
class ThirdPersonTest : public ::testing::Test {
protected:
    // The globals are reset and the random generator gets a fixed seed before the scene is built,
    // so a test neither depends on the one run before it nor on chance. The capsule's centre is
    // raised by 1 so that the player's origin lies at the feet, which is what height() reads.
    ThirdPersonTest() {
        kz::resetGlobals();
        kz::Random::InitState(7);
        floor = &box("Floor", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});

        camera = &world.createObject("Main Camera");
        camera->setTag("MainCamera");

        player = &world.createObject("Player");
        player->layer = kPlayerLayer;
        capsule = player->addComponent<kz::CharacterController>();
        capsule->center = {0.0f, 1.0f, 0.0f};
        input = player->addComponent<kz::PlayerInput>();
        target = &world.createObject("CameraTarget", &player->transform());
        target->transform().setLocalPosition({0.0f, 1.4f, 0.0f});
    }

    // The position is the centre of the box, not its underside. The collider is returned so that a
    // test can alter it later, as the ground cases do with isTrigger.
    kz::BoxCollider& box(const char* name, kz::Vector3 position, kz::Vector3 size) {
        kz::GameObject& go = world.createObject(name);
        go.transform().setPosition(position);
        go.layer = kGroundLayer;
        auto* c = go.addComponent<kz::BoxCollider>();
        c->size = size;
        return *c;
    }
    // Added last so a test can set the scene up first, as a scene file would.
    ThirdPersonController& controller(kz::Vector3 at = {0.0f, 0.0f, 0.0f}) {
        // The player is put in place before the controller is added, and the references are set
        // before the next step, so the first frame already sees the whole set-up.
        player->transform().setPosition(at);
        auto* c = player->addComponent<ThirdPersonController>();
        c->cameraTarget = target;
        // A bit mask with one bit per layer: 1 << 0 is 1. The bit for layer 8 stays clear, which
        // keeps the player's own capsule out of the ground check.
        c->GroundLayers = 1 << kGroundLayer;
        return *c;
    }
    // Tests that need it call this before controller(), so the animator is already on the player
    // when the controller arrives.
    kz::Animator& animator() { return *player->addComponent<kz::Animator>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kStep);
    }
    // Vertical speed is dropped so that gravity or a jump can't disturb a speed check.
    float horizontalSpeed() const {
        kz::Vector3 v = capsule->velocity();
        v.y = 0.0f;
        return v.magnitude();
    }
    // The angle comes back in [0, 360), so comparisons go through DeltaAngle; otherwise 359.9 and
    // 0.1 would look far apart.
    float yaw() const { return player->transform().eulerAngles().y; }
    float height() const { return player->transform().position().y; }

    // Declared before the world, so it is built first and destroyed last and covers messages
    // logged while the world lives. The pointers below refer to objects the world owns and must
    // not be used after it.
    kz::LogCapture captured;
    kz::World world;
    kz::BoxCollider* floor = nullptr;
    kz::GameObject* camera = nullptr;
    kz::GameObject* player = nullptr;
    kz::GameObject* target = nullptr;
    kz::CharacterController* capsule = nullptr;
    kz::PlayerInput* input = nullptr;
};

// Speed band

struct BandCase {
    // Becomes the suffix of the generated test name, so it must be unique in its suite and hold no
    // spaces or punctuation.
    const char* name;
    bool sprint;
    float band;
};

class ThirdPersonBand : public ThirdPersonTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(ThirdPersonBand, ForwardReachesTheBandSpeedAndHoldsIt) {
    ThirdPersonController& c = controller();
    input->move = {0.0f, 1.0f};
    input->sprint = GetParam().sprint;
    frames(1);
    // First frame: lerp from rest by dt × SpeedChangeRate = 0.2 of the band.
    EXPECT_NEAR(horizontalSpeed(), std::round(GetParam().band * 0.2f * 1000.0f) / 1000.0f, 1e-4f);
    // Each frame closes about a fifth of the remaining gap, so after two more seconds nothing
    // measurable is left and the tolerance can be tight.
    frames(100);
    EXPECT_NEAR(horizontalSpeed(), GetParam().band, 1e-3f);
    EXPECT_TRUE(c.isMove);
    // With the camera unturned, stick forward means world +z, so x has to stay where it was.
    EXPECT_GT(player->transform().position().z, 1.0f);
    EXPECT_NEAR(player->transform().position().x, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Bands, ThirdPersonBand,
                         ::testing::Values(BandCase{"Walk", false, 2.0f}, BandCase{"Sprint", true, 5.335f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThirdPersonTest, AcceleratingSpeedIsRoundedToThreeDecimals) {
    ThirdPersonController& c = controller();
    c.MoveSpeed = 1.23456f;  // 0.2 of it is 0.246912, which rounds to 0.247
    input->move = {0.0f, 1.0f};
    frames(1);
    // The tolerance is tighter than the rounding step: the unrounded 0.246912 is 8.8e-5 away and
    // would fail.
    EXPECT_NEAR(horizontalSpeed(), 0.247f, 2e-5f);
}

TEST_F(ThirdPersonTest, AnalogMovementScalesTheSpeedByTheStickLength) {
    controller();
    input->analogMovement = true;
    input->move = {0.0f, 0.5f};
    frames(150);
    // Half a stick times the walking speed of 2 gives 1. The margin is wider than in the other
    // speed tests, so this checks the scaling and not the exact settled speed.
    EXPECT_NEAR(horizontalSpeed(), 1.0f, 0.11f);
}

TEST_F(ThirdPersonTest, SprintWithTheStickReleasedStopsTheCharacter) {
    controller();
    input->move = {0.0f, 1.0f};
    frames(100);
    input->move = {0.0f, 0.0f};
    // Sprint is pressed only once the stick is at rest. If it chose the target speed by itself,
    // the character would run at 5.335 instead of stopping.
    input->sprint = true;
    frames(100);
    EXPECT_NEAR(horizontalSpeed(), 0.0f, 1e-3f);
}

TEST_F(ThirdPersonTest, DontMoveClearsIsMoveAtOnceWhileTheCharacterGlidesToAStop) {
    ThirdPersonController& c = controller();
    input->move = {0.0f, 1.0f};
    frames(100);
    // The stick value is zeroed inside the call, before any frame runs; isMove follows on the next
    // frame and the speed takes longer.
    c.dontMove();
    EXPECT_EQ(input->move.sqrMagnitude(), 0.0f);
    frames(1);
    EXPECT_FALSE(c.isMove);
    // One frame takes about a fifth off the walking speed, 2.0 to roughly 1.6, so a value above 1
    // shows a glide and not a dead stop.
    EXPECT_GT(horizontalSpeed(), 1.0f);
    const float z = player->transform().position().z;
    frames(1);
    // Still sliding along the last heading.
    EXPECT_GT(player->transform().position().z, z);
    frames(100);
    EXPECT_NEAR(horizontalSpeed(), 0.0f, 1e-3f);
}

// Turning

struct TurnCase {
    const char* name;
    kz::Vector2 move;
    float cameraYaw;
    float expectedYaw;  // in [0, 360)
};

class ThirdPersonTurn : public ThirdPersonTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ThirdPersonTurn, YawEasesTowardsTheMoveDirectionTheShortWay) {
    camera->transform().setRotation(kz::Quaternion::Euler(0.0f, GetParam().cameraYaw, 0.0f));
    controller();
    input->move = GetParam().move;
    frames(1);
    // The short way round from 0: the first step goes only part of the way.
    const float expected = GetParam().expectedYaw;
    // Turns the expected yaw into a signed angle from 0: 270 becomes -90, a left turn, while 135
    // stays as it is.
    const float signedTarget = expected > 180.0f ? expected - 360.0f : expected;
    const float first = kz::Mathf::DeltaAngle(0.0f, yaw());
    // The product is positive only when both angles have the same sign. For 270 the first step
    // must be negative, since a turn to the right would be the long way round.
    EXPECT_GT(first * signedTarget, 0.0f);
    EXPECT_LT(std::fabs(first), std::fabs(signedTarget) * 0.5f);
    float last = std::fabs(first);
    for (int i = 0; i < 10; ++i) {
        frames(1);
        const float now = std::fabs(kz::Mathf::DeltaAngle(0.0f, yaw()));
        // The angle from the start may never shrink, which rules out swinging past the target and
        // back during the ease.
        EXPECT_GE(now, last);
        last = now;
    }
    frames(50);
    EXPECT_NEAR(kz::Mathf::DeltaAngle(yaw(), expected), 0.0f, 0.5f);
}

// The expected yaw is atan2(x, y) of the stick plus the camera's yaw: (1, -1) gives 135, (-1, 0)
// gives -90 or 270, and (0, 1) under a camera at 60 gives 60.
INSTANTIATE_TEST_SUITE_P(Turns, ThirdPersonTurn,
                         ::testing::Values(TurnCase{"Right", {1.0f, 0.0f}, 0.0f, 90.0f},
                                           TurnCase{"Left", {-1.0f, 0.0f}, 0.0f, 270.0f},
                                           TurnCase{"BackRightDiagonal", {1.0f, -1.0f}, 0.0f, 135.0f},
                                           TurnCase{"ForwardRelativeToCamera", {0.0f, 1.0f}, 60.0f, 60.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThirdPersonTest, ReleasedStickKeepsTheHeading) {
    controller();
    input->move = {1.0f, 0.0f};
    frames(60);
    // A zero stick has no direction; taken as an angle it would read as 0 and swing the character
    // back from 90 to the camera's heading.
    input->move = {0.0f, 0.0f};
    frames(30);
    EXPECT_NEAR(kz::Mathf::DeltaAngle(yaw(), 90.0f), 0.0f, 0.5f);
}

// Jumping and falling

TEST_F(ThirdPersonTest, JumpWaitsForTheTimeoutAfterLanding) {
    controller();
    input->jump = true;
    // The timeout runs from the first frame: 0.5 s on the ground before the jump.
    frames(24);
    // 24 frames are 0.48 s, just short of the timeout, so the held button must not have lifted the
    // player yet.
    EXPECT_LT(height(), 0.01f);
    // Ten more frames reach 0.68 s, which leaves time after the timeout to rise clearly off the
    // floor.
    frames(10);
    EXPECT_GT(height(), 0.2f);
}

TEST_F(ThirdPersonTest, JumpReachesAboutJumpHeight) {
    controller();
    // 0.6 s on the ground uses up the jump timeout, so the press below acts without delay. The
    // resting height is read afterwards because the capsule doesn't settle at exactly 0.
    frames(30);
    const float rest = height();
    input->jump = true;
    float top = 0.0f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        top = std::fmax(top, height());
    }
    // A held button fires again on the frames the sphere still touches the floor,
    // so the arc ends a little above JumpHeight.
    EXPECT_GT(top - rest, 1.1f);
    EXPECT_LT(top - rest, 1.5f);
    // The button was cleared in the air, so landing does not bounce back up.
    EXPECT_FALSE(input->jump);
    frames(60);
    EXPECT_LT(height(), 0.1f);  // resting a skin width above the floor
}

TEST_F(ThirdPersonTest, JumpPressedInTheAirIsClearedAndNeverFires) {
    ThirdPersonController& c = controller({0.0f, 2.0f, 0.0f});
    frames(2);
    // Stops the test here if the player counts as grounded, because the press below would then be
    // an ordinary jump and prove nothing.
    ASSERT_FALSE(c.Grounded);
    input->jump = true;
    frames(1);
    EXPECT_FALSE(input->jump);
    frames(100);
    EXPECT_TRUE(c.Grounded);
    EXPECT_LT(height(), 0.1f);
}

TEST_F(ThirdPersonTest, FreeFallStartsOnlyAfterTheFallTimeout) {
    kz::Animator& anim = animator();
    ThirdPersonController& c = controller({0.0f, 10.0f, 0.0f});
    frames(5);  // 0.08 s in the air
    EXPECT_FALSE(c.Grounded);
    EXPECT_FALSE(anim.GetBool("Grounded"));
    EXPECT_FALSE(anim.GetBool("FreeFall"));
    // Fifteen frames in all, 0.3 s, enough to pass the fall timeout while still far above the
    // floor.
    frames(10);
    EXPECT_TRUE(anim.GetBool("FreeFall"));
    frames(150);
    EXPECT_TRUE(c.Grounded);
    EXPECT_TRUE(anim.GetBool("Grounded"));
    EXPECT_FALSE(anim.GetBool("FreeFall"));
}

TEST_F(ThirdPersonTest, AnimatorGetsLocomotionParameters) {
    kz::Animator& anim = animator();
    controller();
    input->move = {0.0f, 1.0f};
    input->sprint = true;
    frames(100);
    EXPECT_NEAR(anim.GetFloat("Speed"), 5.335f, 1e-3f);
    EXPECT_EQ(anim.GetFloat("MotionSpeed"), 1.0f);
    input->move = {0.0f, 0.0f};
    frames(100);
    // Compared exactly: the parameter has to reach a true zero and not trail off through ever
    // smaller values.
    EXPECT_EQ(anim.GetFloat("Speed"), 0.0f);
}

// Ground check

struct GroundCase {
    const char* name;
    float standAt;  // the player's feet
    int floorLayer;
    bool floorIsTrigger;
    bool grounded;
};

class ThirdPersonGround : public ThirdPersonTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(ThirdPersonGround, SphereAtTheFeetFindsOnlySolidGroundLayers) {
    floor->gameObject().layer = GetParam().floorLayer;
    floor->isTrigger = GetParam().floorIsTrigger;
    ThirdPersonController& c = controller({0.0f, GetParam().standAt, 0.0f});
    c.Gravity = 0.0f;  // hold the capsule where it stands
    frames(1);
    EXPECT_EQ(c.Grounded, GetParam().grounded);
}

// Each later row changes one value of the first: the height, the layer or the trigger flag.
// Standing 0.1 up still counts as grounded because the sphere reaches below the feet, and layer 9
// fails because the mask holds only the bit of layer 0.
INSTANTIATE_TEST_SUITE_P(Ground, ThirdPersonGround,
                         ::testing::Values(GroundCase{"OnTheFloor", 0.0f, kGroundLayer, false, true},
                                           GroundCase{"JustAboveTheFloor", 0.1f, kGroundLayer, false, true},
                                           GroundCase{"HighAbove", 1.0f, kGroundLayer, false, false},
                                           GroundCase{"OtherLayer", 0.0f, 9, false, false},
                                           GroundCase{"TriggerFloor", 0.0f, kGroundLayer, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Camera target

TEST_F(ThirdPersonTest, PitchStaysInsideTheClamp) {
    ThirdPersonController& c = controller();
    // Far more than the whole pitch range in a single frame, so the result must sit exactly on the
    // limit.
    input->look = {0.0f, 1000.0f};
    frames(1);
    EXPECT_NEAR(target->transform().eulerAngles().x, c.TopClamp, 1e-3f);
    input->look = {0.0f, -5000.0f};
    frames(3);
    // Euler angles don't go negative, so a pitch of -30 would read as 330; DeltaAngle restores the
    // sign before the comparison with the lower limit.
    EXPECT_NEAR(kz::Mathf::DeltaAngle(0.0f, target->transform().eulerAngles().x), c.BottomClamp, 1e-3f);
}

TEST_F(ThirdPersonTest, YawFollowsLookWithoutClampAndOverrideAddsToPitch) {
    ThirdPersonController& c = controller();
    c.CameraAngleOverride = 10.0f;
    input->look = {100.0f, 20.0f};
    // The look is added once a frame without scaling by time: 3 × 100 is 300 of yaw and 3 × 20 is
    // 60 of pitch.
    frames(3);  // 300 degrees of yaw, past any pitch limit
    const kz::Vector3 e = target->transform().eulerAngles();
    EXPECT_NEAR(kz::Mathf::DeltaAngle(e.y, 300.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(kz::Mathf::DeltaAngle(e.x, 70.0f), 0.0f, 1e-2f);  // 60 plus the override
}

TEST_F(ThirdPersonTest, LockedCameraAndTinyLookLeaveTheTargetAlone) {
    ThirdPersonController& c = controller();
    c.LockCameraPosition = true;
    input->look = {50.0f, 50.0f};
    frames(2);
    EXPECT_NEAR(target->transform().eulerAngles().y, 0.0f, 1e-3f);
    // Yaw still has to be 0 after unlocking, so the look received while locked must be dropped and
    // not saved up.
    c.LockCameraPosition = false;
    input->look = {0.05f, 0.05f};  // below the look threshold
    frames(2);
    EXPECT_NEAR(target->transform().eulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(ThirdPersonTest, MissingCapsuleIsReportedAndNothingRuns) {
    kz::GameObject& bare = world.createObject("Bare");
    auto* bareInput = bare.addComponent<kz::PlayerInput>();
    auto* c = bare.addComponent<ThirdPersonController>();
    // The camera target and input record are present, so the capsule is the one thing this object
    // lacks. The fixture's own player has no controller here, which ties the logged message to
    // this object.
    c->cameraTarget = target;
    bareInput->move = {0.0f, 1.0f};
    frames(5);
    EXPECT_FALSE(c->isMove);
    EXPECT_TRUE(captured.contains("needs a CharacterController"));
}

}  // namespace
