/*
 * Drives the first-person controller through a small simulated world, writing to the input record,
 * touch-look field and stamina button, then reading back speed, view angles, footsteps and
 * animator values. The fixture builds the floor, the player and its helpers, but leaves the
 * controller out, so a test can still prepare the scene. Calling controller() adds and wires it
 * and runs one frame, after which frames() moves time on in fixed steps. The last test builds
 * worlds of its own in order to leave one part out at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/anim/animator.h"
#include "platform/app/player_input.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "player/first_person_controller.h"
#include "player/stamina.h"
#include "player/touch_field.h"

namespace {

// Fifty frames make one second, so frames(100) below covers 2 s.
constexpr float kStep = 0.02f;
constexpr int kPlayerLayer = 8;

// A floor with its top at y = 0, a box to climb, the player with its capsule,
// input record and camera pivot, the touch-look field and a stamina bar.
class FirstPersonTest : public ::testing::Test {
protected:
    // The store is installed after the reset, so the reset cannot undo it. Passing store.get()
    // leaves ownership with the fixture.
    FirstPersonTest() {
        kz::resetGlobals();
        kz::Random::InitState(3);
        kz::Store::setCurrent(store.get());
        box("Floor", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});
        world.createObject("Main Camera").setTag("MainCamera");

        player = &world.createObject("Player");
        player->layer = kPlayerLayer;
        capsule = player->addComponent<kz::CharacterController>();
        capsule->center = {0.0f, 1.0f, 0.0f};
        input = player->addComponent<kz::PlayerInput>();
        pivot = &world.createObject("Pivot", &player->transform());
        pivot->transform().setLocalPosition({0.0f, 1.6f, 0.0f});
        bob = pivot->addComponent<kz::Animator>();
        steps = player->addComponent<kz::AudioSource>();

        look = world.createObject("Look").addComponent<TouchField>();
        look->cont = input;
        staminaBar = world.createObject("Bar").addComponent<kz::Image>();
        stamina = world.createObject("Stamina").addComponent<Stamina>();
        stamina->timerImage = staminaBar;
        stamina->speed_Stamina = 0.01f;
    }
    // This body runs before the members are destroyed, so the current store is cleared while the
    // object it points to still exists.
    ~FirstPersonTest() override { kz::Store::setCurrent(nullptr); }

    // The position is the middle of the box: the floor, 1 high and centred at -0.5, has its top at
    // 0.
    void box(const char* name, kz::Vector3 position, kz::Vector3 size) {
        kz::GameObject& go = world.createObject(name);
        go.transform().setPosition(position);
        go.addComponent<kz::BoxCollider>()->size = size;
    }
    // Call this once per test, since another call would add a second controller. Values a test
    // sets on the returned controller replace those read at start-up, because the first frame has
    // already run.
    FirstPersonController& controller() {
        auto* c = player->addComponent<FirstPersonController>();
        c->touch_panel = look;
        c->cameraTarget = pivot;
        c->GroundLayers = 1;
        c->anim_camera = bob;
        c->audioSource = steps;
        // 64 samples at 8000 Hz last 8 ms, far less than the shortest step interval of 0.3 s.
        c->stepsAudio = {kz::AudioClip::fromSamples("step", std::vector<float>(64, 0.1f), 8000)};
        frames(1);
        return *c;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kStep);
    }
    // Vertical speed is dropped so that jumping or falling does not count as walking.
    float horizontalSpeed() const {
        kz::Vector3 v = capsule->velocity();
        v.y = 0.0f;
        return v.magnitude();
    }
    // Euler angles past 180 are mapped to negative ones, so 270 reads as -90, which is looking up.
    float pitch() const {
        float x = pivot->transform().localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }

    // Members are destroyed in reverse order, so the world and its components go before the log
    // capture and the store. The raw pointers below belong to the world.
    std::unique_ptr<kz::Store> store = kz::Store::openMemory();
    kz::LogCapture captured;
    kz::World world;
    kz::GameObject* player = nullptr;
    kz::GameObject* pivot = nullptr;
    kz::CharacterController* capsule = nullptr;
    kz::PlayerInput* input = nullptr;
    kz::Animator* bob = nullptr;
    kz::AudioSource* steps = nullptr;
    TouchField* look = nullptr;
    kz::Image* staminaBar = nullptr;
    Stamina* stamina = nullptr;
};

TEST_F(FirstPersonTest, SprintCountsOnlyWhileTheRunButtonHoldsTheStaminaRunning) {
    struct Case {
        bool runButton;
        bool sprint;
        float speed;
        int walk;
    };
    const Case cases[] = {
        {false, false, 4.0f, 1}, {false, true, 4.0f, 1}, {true, false, 4.0f, 1}, {true, true, 6.0f, 2}};
    FirstPersonController& c = controller();
    for (const Case& k : cases) {
        if (k.runButton)
            stamina->OnPointerDown();
        else
            stamina->OnPointerUP();
        // A full bar for each case keeps stamina spent in an earlier one from deciding the result.
        staminaBar->setFillAmount(1.0f);
        input->move = {0.0f, 1.0f};
        input->sprint = k.sprint;
        frames(60);
        EXPECT_NEAR(horizontalSpeed(), k.speed, 1e-3f) << k.runButton << k.sprint;
        EXPECT_EQ(c.isrun, k.speed > 4.0f);
        EXPECT_FLOAT_EQ(c.speedSteps, k.speed > 4.0f ? 0.3f : 0.65f);
        EXPECT_EQ(bob->GetInteger("walk"), k.walk);
    }
    // Sprint and the run button stay on from the last case, so it is the empty move alone that
    // stops the player.
    input->move = {};
    frames(30);
    EXPECT_NEAR(horizontalSpeed(), 0.0f, 1e-3f);
    EXPECT_EQ(bob->GetInteger("walk"), 0);
}

// A yaw of 90 degrees turns forward from +z to +x. One second at walking speed 4 covers at most
// about 4 units, and the bound of 2 leaves room for speeding up.
TEST_F(FirstPersonTest, MovesAlongItsOwnHeading) {
    controller();
    player->transform().setRotation(kz::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    input->move = {0.0f, 1.0f};
    frames(50);
    EXPECT_GT(player->transform().position().x, 2.0f);
    EXPECT_NEAR(player->transform().position().z, 0.0f, 1e-2f);
}

TEST_F(FirstPersonTest, InTheAirThePlayerWalksAndTheFootstepsStop) {
    FirstPersonController& c = controller();
    stamina->OnPointerDown();
    input->move = {0.0f, 1.0f};
    input->sprint = true;
    frames(30);
    ASSERT_TRUE(c.isrun);
    input->jump = true;
    // Take-off may need a few frames; the limit of 20 keeps a failed jump from looping forever.
    for (int i = 0; i < 20 && c.Grounded; ++i) frames(1);
    ASSERT_FALSE(c.Grounded);
    // Counted after leaving the ground, so steps from the run-up are not mistaken for steps in the
    // air.
    const int played = steps->playCount();
    frames(10);
    EXPECT_FALSE(c.isrun);
    EXPECT_FLOAT_EQ(c.speedSteps, 0.65f);
    EXPECT_EQ(steps->playCount(), played);
    EXPECT_EQ(bob->GetInteger("walk"), 2) << "the bob keeps its last state in the air while moving";
    frames(60);
    EXPECT_TRUE(c.Grounded);
    EXPECT_FALSE(input->jump) << "a jump held through the air does not fire on landing";
}

TEST_F(FirstPersonTest, FootstepsFollowTheIntervalAndAnEmptyListPlaysNothing) {
    FirstPersonController& c = controller();
    input->move = {1.0f, 0.0f};
    const int before = steps->playCount();
    // An interval of 0.65 s fills in 33 frames, so steps fall near frames 33, 66 and 99 and the
    // third just fits. A step played at once on setting off would make four.
    frames(100);  // 2 s at 0.65 s a step
    EXPECT_EQ(steps->playCount() - before, 3);
    c.stepsAudio.clear();
    frames(100);
    EXPECT_EQ(steps->playCount() - before, 3);
}

TEST_F(FirstPersonTest, TheViewTurnsOnlyWhileTheLookFieldIsPressedAndPitchStaysWithinTheClamps) {
    FirstPersonController& c = controller();
    c.RotationSpeed = 1.0f;
    look->cont = {};  // the test writes the look itself
    input->look = {10.0f, 0.0f};
    frames(5);
    EXPECT_NEAR(player->transform().eulerAngles().y, 0.0f, 1e-3f);

    look->pressed = true;
    // The look value is applied per frame without scaling by time: 3 frames of 10 give 30 degrees.
    frames(3);
    EXPECT_NEAR(player->transform().eulerAngles().y, 30.0f, 1e-2f);
    input->look = {0.0f, 40.0f};
    // Five frames of 40 ask for 200 degrees, well past the clamp at -90. The ten frames back ask
    // for 400, enough to cross the whole 180 degree range.
    frames(5);
    EXPECT_NEAR(pitch(), -90.0f, 1e-2f);
    input->look = {0.0f, -40.0f};
    frames(10);
    EXPECT_NEAR(pitch(), 90.0f, 1e-2f);
    EXPECT_NEAR(player->transform().eulerAngles().x, 0.0f, 1e-3f) << "the body only yaws";
}

// With sensitivity 0.5, yaw is 4 * 0.5 = 2. Pitch is 10 * 0.5 / 5 = 1, positive here, where the
// same look while pressed normally gives a negative pitch.
TEST_F(FirstPersonTest, AimingTurnsWithItsOwnSensitivityAndAFifthOfThePitchTheOtherWay) {
    FirstPersonController& c = controller();
    c.RotationShoot = 0.5f;
    look->pressedStick = true;
    input->look = {4.0f, 10.0f};
    frames(1);
    EXPECT_NEAR(player->transform().eulerAngles().y, 2.0f, 1e-3f);
    EXPECT_NEAR(pitch(), 1.0f, 1e-3f);
}

TEST_F(FirstPersonTest, StartReadsTheSensitivitiesAndLookSensSetReadsThemAgainWithZeroDefaults) {
    FirstPersonController& c = controller();
    EXPECT_FLOAT_EQ(c.RotationSpeed, 1.0f);
    EXPECT_FLOAT_EQ(c.RotationShoot, 0.02f);

    // Just one sensitivity is stored, so the aiming one falls to 0 on the second read instead of
    // its start-up default of 0.02.
    store->setFloat("sens0", 0.7f);
    c.lookSensSet();
    EXPECT_FLOAT_EQ(c.RotationSpeed, 0.7f);
    EXPECT_FLOAT_EQ(c.RotationShoot, 0.0f);
    look->pressedStick = true;
    input->look = {10.0f, 10.0f};
    frames(2);
    EXPECT_NEAR(player->transform().eulerAngles().y, 0.0f, 1e-3f) << "aiming no longer turns the view";
}

TEST_F(FirstPersonTest, ControllerDontMoveStopsMovingTurningAndRunning) {
    FirstPersonController& c = controller();
    stamina->OnPointerDown();
    input->move = {0.0f, 1.0f};
    input->sprint = true;
    look->pressed = true;
    frames(10);
    // The checks up to isrun come before another frame runs, so the call itself must clear the
    // shared input and field. Speed is given 30 frames to die down.
    c.ControllerDontMove();
    EXPECT_EQ(input->move, kz::Vector2::zero());
    EXPECT_FALSE(look->pressed);
    EXPECT_FALSE(c.isrun);
    frames(30);
    EXPECT_NEAR(horizontalSpeed(), 0.0f, 1e-3f);
}

TEST_F(FirstPersonTest, AMissingPartStopsThePlayerWithOneWarning) {
    const char* parts[] = {"capsule", "record", "touch_panel", "stamina"};
    for (const char* part : parts) {
        SCOPED_TRACE(part);
        kz::resetGlobals();
        kz::World w;
        kz::Store::setCurrent(store.get());
        kz::GameObject& p = w.createObject("Player");
        if (std::string(part) != "capsule") p.addComponent<kz::CharacterController>();
        if (std::string(part) != "record") p.addComponent<kz::PlayerInput>()->move = {0.0f, 1.0f};
        if (std::string(part) != "stamina") w.createObject("Stamina").addComponent<Stamina>();
        auto* c = p.addComponent<FirstPersonController>();
        // The panel is set after the component is added but before the first step, so the check
        // for missing parts has to wait until the world runs.
        if (std::string(part) != "touch_panel")
            c->touch_panel = w.createObject("Look").addComponent<TouchField>();
        // Dropping earlier messages makes the count cover this pass alone; 20 frames then show
        // that the warning is not repeated.
        captured.clear();
        for (int i = 0; i < 20; ++i) w.step(kStep);
        const auto& lines = captured.entries();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const kz::LogEntry& e) {
                                    return e.message.find("FirstPersonController needs") != std::string::npos;
                                }),
                  1);
        // This world has no floor, so staying at zero means the player neither walks nor falls.
        EXPECT_EQ(p.transform().position(), kz::Vector3::zero());
    }
}

}  // namespace
