#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "challenge/platforms/finish_game_trigger.h"
#include "challenge/platforms/platform_game.h"
#include "challenge/platforms/platform_script.h"
#include "challenge/platforms/skakalka_rotate.h"
#include "challenge/quest_manager_sq.h"
#include "challenge/timer_game.h"
#include "challenge_test.h"
#include "platform/app/player_input.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "player/third_person_controller.h"

namespace {

using challenge_test::call;
using challenge_test::fixture;
using challenge_test::text;

constexpr const char* kScene = "platforms.json";
constexpr const char* kWin = "Canvas/WinPanel";
constexpr const char* kFail = "Canvas/FailPanel";
const kz::Vector2 kForward{0.0f, 1.0f};
// The fixture's rope: its line turns this far below the pivot.
constexpr float kRopeRadius = 3.0f;
constexpr float kPhysicsStepsPerSecond = 50.0f;

struct Quest {
    const char* root;
    int number;
};
constexpr Quest kPlatforms{"Platforms", 5};
constexpr Quest kRope{"JumpRope", 6};

std::string at(const Quest& q, const std::string& path) {
    return std::string(q.root) + "/" + path;
}
PlatformGame& game(const kz::SimWorld& w, const Quest& q) {
    return *w.find(q.root)->getComponent<PlatformGame>();
}
timerGame& countdown(const kz::SimWorld& w, const Quest& q) {
    return *w.find(q.root)->getComponent<timerGame>();
}
kz::GameObject& playerObject(const kz::SimWorld& w, const Quest& q) {
    return *w.find(at(q, "Player"));
}
kz::PlayerInput& input(const kz::SimWorld& w, const Quest& q) {
    return *playerObject(w, q).getComponent<kz::PlayerInput>();
}
// Where the player stands in the quest's own frame.
kz::Vector3 feet(const kz::SimWorld& w, const Quest& q) {
    return playerObject(w, q).transform().localPosition();
}
void teleport(const kz::SimWorld& w, const Quest& q, kz::Vector3 local) {
    const kz::Vector3 origin = w.find(q.root)->transform().position();
    playerObject(w, q).getComponent<kz::CharacterController>()->teleport(origin + local);
}
int lives(kz::SimWorld& w) {
    return w.store().getInt("hp", 3);
}

// Enters the series at this quest with this difficulty (none stored when empty).
void enter(kz::SimWorld& w, const Quest& q, std::optional<int> sl = 0) {
    ASSERT_TRUE(w.ok()) << w.errors();
    w.store().setInt("save", q.number);
    if (sl) w.store().setInt("sl", *sl);
    w.step(2);
    ASSERT_TRUE(w.active(q.root));
    ASSERT_EQ(PlatformGame::instance.get(), &game(w, q));
}

bool decided(const kz::SimWorld& w) {
    return w.active(kWin) || w.active(kFail);
}

// What every ending does besides its panel: the controls go, the clock stops, the player is held.
void expectRunEnded(const kz::SimWorld& w, const Quest& q) {
    EXPECT_FALSE(w.active(at(q, "Canvas/Controls")));
    EXPECT_TRUE(countdown(w, q).stopTimer);
    EXPECT_EQ(input(w, q).move, kz::Vector2(0.0f, 0.0f));
}

// --- Quest 5: the platforms
// ---------------------------------------------------------------------------------

// A platform of quest 5: `row` from 0, `lane` "Left" or "Right".
std::string platformPath(int row, const char* lane) {
    return at(kPlatforms, "Rows/Row" + std::to_string(row) + "/" + lane);
}
PlatformScript& platform(const kz::SimWorld& w, int row, const char* lane) {
    return *w.find(platformPath(row, lane))->getComponent<PlatformScript>();
}
bool broken(const kz::SimWorld& w, int row, const char* lane) {
    return !w.active(platformPath(row, lane) + "/Whole") && w.active(platformPath(row, lane) + "/Broken");
}
int cracks(const kz::SimWorld& w, int row, const char* lane) {
    return w.find(platformPath(row, lane))->getComponent<kz::AudioSource>()->playCount();
}
kz::Rigidbody& brokenBody(const kz::SimWorld& w, int row, const char* lane) {
    return *w.find(platformPath(row, lane) + "/Broken")->getComponent<kz::Rigidbody>();
}
// The middle of a platform's top, in the quest's frame (rows are 2.8 apart from z 1.55).
kz::Vector3 onPlatform(int row, const char* lane) {
    return {std::string(lane) == "Left" ? -1.2f : 1.2f, 0.1f, 1.55f + 2.8f * static_cast<float>(row)};
}
const kz::Vector3 kOnStartPad{1.2f, 0.1f, -2.0f};

// The player walks over the finish line from just short of it; false when that wins nothing.
bool walkOverTheFinish(kz::SimWorld& w) {
    teleport(w, kPlatforms, {0.0f, 0.1f, 14.5f});
    input(w, kPlatforms).move = kForward;
    return w.advanceUntil(2.0, [&] { return w.active(kWin); });
}

TEST(PlatformBreak, ItCracksAtOnceAndFallsAfterTheDelayOfTheLevel) {
    struct Case {
        std::optional<int> sl;
        float delay;  // with the scene's 0.8 kept for the drop-down's levels
    };
    for (const Case c :
         {Case{{}, 0.5f}, Case{0, 0.5f}, Case{1, 0.25f}, Case{2, 0.05f}, Case{3, 0.8f}, Case{4, 0.8f}}) {
        SCOPED_TRACE("sl " + (c.sl ? std::to_string(*c.sl) : std::string("unset")));
        kz::SimWorld w = fixture(kScene);
        platform(w, 1, "Right").time = 0.8f;
        enter(w, kPlatforms, c.sl);
        EXPECT_FLOAT_EQ(platform(w, 1, "Right").time, c.delay);

        teleport(w, kPlatforms, onPlatform(1, "Right"));
        ASSERT_TRUE(w.advanceUntil(0.2, [&] { return broken(w, 1, "Right"); }));
        const double cracked = w.time();
        EXPECT_EQ(cracks(w, 1, "Right"), 1);
        EXPECT_TRUE(brokenBody(w, 1, "Right").isKinematic);
        const float height = brokenBody(w, 1, "Right").transform().position().y;

        ASSERT_TRUE(w.advanceUntil(1.0, [&] { return !brokenBody(w, 1, "Right").isKinematic; }));
        EXPECT_NEAR(w.time() - cracked, c.delay, 0.02);
        EXPECT_NEAR(brokenBody(w, 1, "Right").transform().position().y, height, 1e-3f) << "held until let go";
        w.advance(0.4);
        EXPECT_LT(brokenBody(w, 1, "Right").transform().position().y, height - 0.5f) << "falling";
    }
}

TEST(PlatformBreak, ASolidPlatformHoldsHoweverOftenItIsWalkedOn) {
    kz::SimWorld w = fixture(kScene);
    enter(w, kPlatforms, 2);
    for (int visit = 0; visit < 5; ++visit) {
        teleport(w, kPlatforms, onPlatform(0, "Right"));
        w.advance(0.3);
        EXPECT_NEAR(feet(w, kPlatforms).y, 0.0f, 0.1f) << "visit " << visit;
        teleport(w, kPlatforms, kOnStartPad);
        w.advance(0.1);
    }
    EXPECT_TRUE(w.active(platformPath(0, "Right") + "/Whole"));
    EXPECT_EQ(cracks(w, 0, "Right"), 0);
    EXPECT_FALSE(broken(w, 0, "Left")) << "its breaking neighbour was never touched";
    EXPECT_FALSE(decided(w));
}

TEST(PlatformBreak, ABreakingPlatformCracksOnceAndFallsOnItsFirstTouchsTime) {
    kz::SimWorld w = fixture(kScene);
    enter(w, kPlatforms, 0);
    teleport(w, kPlatforms, onPlatform(1, "Right"));
    ASSERT_TRUE(w.advanceUntil(0.2, [&] { return broken(w, 1, "Right"); }));
    const double cracked = w.time();
    teleport(w, kPlatforms, kOnStartPad);
    w.advance(0.2);
    // Back onto the cracked copy before it goes.
    teleport(w, kPlatforms, onPlatform(1, "Right"));
    ASSERT_TRUE(w.advanceUntil(1.0, [&] { return !brokenBody(w, 1, "Right").isKinematic; }));
    EXPECT_NEAR(w.time() - cracked, 0.5, 0.02);
    EXPECT_EQ(cracks(w, 1, "Right"), 1);
}

// Running straight down the right lane crosses its two breaking platforms (rows 1 and 3) before they fall on
// easy; on hard the first gives way under the same run, and nobody walks over one on any level.
TEST(PlatformCourse, TheBreakDelayDecidesWhetherARunOverBreakingPlatformsGetsAcross) {
    struct Case {
        int sl;
        bool sprint;
        bool across;
    };
    for (const Case c : {Case{0, true, true}, Case{2, true, false}, Case{0, false, false}}) {
        SCOPED_TRACE("sl " + std::to_string(c.sl) + (c.sprint ? " sprinting" : " walking"));
        kz::SimWorld w = fixture(kScene);
        enter(w, kPlatforms, c.sl);
        input(w, kPlatforms).move = kForward;
        input(w, kPlatforms).sprint = c.sprint;
        ASSERT_TRUE(w.advanceUntil(12.0, [&] { return decided(w); }));
        w.step();  // The fail panel takes its life on its first frame
        expectRunEnded(w, kPlatforms);
        EXPECT_TRUE(broken(w, 1, "Right"));
        if (c.across) {
            EXPECT_TRUE(w.active(kWin));
            EXPECT_FALSE(w.active(kFail));
            EXPECT_TRUE(broken(w, 3, "Right"));
            EXPECT_GT(feet(w, kPlatforms).z, 14.3f) << "on the finish pad";
            EXPECT_EQ(text(w, "Canvas/WinPanel/Players"), "6");
            EXPECT_EQ(text(w, "Canvas/WinPanel/Quest"), "5");
            EXPECT_EQ(lives(w), 3);
        } else {
            EXPECT_TRUE(w.active(kFail));
            EXPECT_FALSE(w.active(kWin));
            EXPECT_FALSE(broken(w, 3, "Right")) << "never reached";
            EXPECT_LT(feet(w, kPlatforms).y, -4.0f) << "fell into the death volume";
            EXPECT_EQ(text(w, "Canvas/FailPanel/Quest"), "5");
            EXPECT_EQ(lives(w), 2);
        }
    }
}

TEST(PlatformCourse, TheCountdownRunningOutLosesAndTheFinishCannotUndoIt) {
    kz::SimWorld w = fixture(kScene);
    countdown(w, kPlatforms).minutes = 0;
    countdown(w, kPlatforms).second = 2;
    enter(w, kPlatforms);
    ASSERT_TRUE(w.advanceUntil(3.0, [&] { return countdown(w, kPlatforms).timerOver; }));
    EXPECT_TRUE(w.active(kFail));
    EXPECT_EQ(text(w, "Canvas/FailPanel/Quest"), "5");
    expectRunEnded(w, kPlatforms);

    teleport(w, kPlatforms, {0.0f, 0.1f, 14.9f});
    input(w, kPlatforms).move = kForward;
    w.advance(1.0);
    EXPECT_GT(feet(w, kPlatforms).z, 15.5f) << "over the line";
    EXPECT_FALSE(w.active(kWin));
    EXPECT_EQ(lives(w), 2);
}

TEST(PlatformCourse, AWinStopsTheClockAndNothingAfterItCountsAgainstThePlayer) {
    kz::SimWorld w = fixture(kScene);
    countdown(w, kPlatforms).minutes = 0;
    countdown(w, kPlatforms).second = 5;
    enter(w, kPlatforms);
    ASSERT_TRUE(walkOverTheFinish(w));
    expectRunEnded(w, kPlatforms);
    const std::string clock = text(w, "Platforms/Canvas/Clock/Seconds");

    // The time runs out and the player drops into the death volume: still won.
    teleport(w, kPlatforms, {0.0f, -5.0f, 7.0f});
    w.advance(6.0);
    EXPECT_FALSE(countdown(w, kPlatforms).timerOver);
    EXPECT_EQ(text(w, "Platforms/Canvas/Clock/Seconds"), clock);
    EXPECT_FALSE(w.active(kFail));
    EXPECT_TRUE(w.active(kWin));
    EXPECT_EQ(lives(w), 3);
}

TEST(PlatformCourse, AWinReportsThePlayersLeftSixUnlessTheSceneSaysOtherwise) {
    struct Case {
        std::optional<int> surv;
        int expected;
    };
    for (const Case c : {Case{{}, 6}, Case{3, 3}}) {
        kz::SimWorld w = fixture(kScene);
        if (c.surv) game(w, kPlatforms).surv = *c.surv;
        enter(w, kPlatforms);
        ASSERT_TRUE(walkOverTheFinish(w));
        EXPECT_EQ(QuestManagerSq::instance->playersLive, c.expected);
        EXPECT_EQ(text(w, "Canvas/WinPanel/Players"), std::to_string(c.expected));
        EXPECT_EQ(text(w, "Canvas/WinPanel/Quest"), "5");
    }
}

// --- Quest 6: the jump rope
// ---------------------------------------------------------------------------------

kz::GameObject& rope(const kz::SimWorld& w) {
    return *w.find(at(kRope, "Rope"));
}
float ropeSpeed(const kz::SimWorld& w) {
    return rope(w).getComponent<SkakalkaRotate>()->speed;
}
// How far the rope has turned past its lowest point, in degrees [0, 360).
float ropeAngle(const kz::SimWorld& w) {
    const kz::Vector3 line = rope(w).transform().rotation() * kz::Vector3(0.0f, -1.0f, 0.0f);
    const float degrees = std::atan2(-line.z, -line.y) * kz::Mathf::Rad2Deg;
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}
// Seconds until the line next sweeps under a player standing at `z` along the stage (|z| below the radius).
float toSweep(const kz::SimWorld& w, float z) {
    float left = -std::asin(z / kRopeRadius) * kz::Mathf::Rad2Deg - ropeAngle(w);
    while (left < 0.0f) left += 360.0f;
    return left / (ropeSpeed(w) * kPhysicsStepsPerSecond);
}
bool justPassedUnder(const kz::SimWorld& w) {
    return ropeAngle(w) > 40.0f && ropeAngle(w) < 90.0f;
}
// Puts the player under the pivot, where the rope is lowest, as it has just gone by.
bool standUnderTheRope(kz::SimWorld& w) {
    w.advance(1.0);  // Past the controller's jump timeout
    if (!w.advanceUntil(5.0, [&] { return justPassedUnder(w); })) return false;
    teleport(w, kRope, {0.0f, 0.1f, 0.0f});
    return true;
}

TEST(RopeTurn, TurnsAFixedAngleEveryPhysicsStepWhateverTheFrameRate) {
    struct Case {
        std::optional<int> sl;
        float speed;  // with the scene's 3.5 kept for the drop-down's levels
    };
    for (const Case c : {Case{{}, 2.0f}, Case{0, 2.0f}, Case{1, 4.0f}, Case{2, 5.0f}, Case{3, 3.5f}}) {
        for (const float frame : {1.0f / 60.0f, 1.0f / 25.0f}) {
            SCOPED_TRACE("sl " + (c.sl ? std::to_string(*c.sl) : std::string("unset")) + ", frame " +
                         std::to_string(frame));
            kz::SimWorld w = fixture(kScene);
            rope(w).getComponent<SkakalkaRotate>()->speed = 3.5f;
            enter(w, kRope, c.sl);
            EXPECT_FLOAT_EQ(ropeSpeed(w), c.speed);
            const float before = ropeAngle(w);
            for (int i = 0; i < static_cast<int>(std::lround(1.0f / frame)); ++i) w.stepBy(frame);
            // One second is 50 physics steps; give or take the one the frame clock rounds to.
            const float turned = std::fmod(ropeAngle(w) - before + 360.0f, 360.0f);
            EXPECT_NEAR(turned, std::fmod(kPhysicsStepsPerSecond * c.speed, 360.0f), c.speed + 0.01f);
            EXPECT_NEAR(rope(w).transform().localEulerAngles().y, 0.0f, 0.01f) << "only about its x axis";
        }
    }
}

TEST(RopeHit, APlayerStandingInItsWayIsStruckAndTheRopeTurnsOn) {
    kz::SimWorld w = fixture(kScene);
    enter(w, kRope, 2);
    ASSERT_TRUE(standUnderTheRope(w));
    ASSERT_TRUE(w.advanceUntil(2.0, [&] { return decided(w); }));
    EXPECT_TRUE(ropeAngle(w) < 20.0f || ropeAngle(w) > 340.0f) << "struck as the line swept the bottom";
    w.step();
    EXPECT_TRUE(w.active(kFail));
    EXPECT_FALSE(w.active(kWin));
    EXPECT_EQ(text(w, "Canvas/FailPanel/Quest"), "6");
    EXPECT_EQ(lives(w), 2);
    expectRunEnded(w, kRope);

    const float angle = ropeAngle(w);
    w.advance(0.5);
    EXPECT_NE(ropeAngle(w), angle);
    EXPECT_EQ(lives(w), 2) << "struck again, but the quest is lost only once";
}

// The player presses the controller's jump `lead` seconds before the line reaches the bottom.
TEST(RopeJump, TheControllersJumpClearsTheRopeWhenTimed) {
    struct Case {
        int sl;
        float lead;
        float jumpHeight;
        bool clears;
        float rise;  // at least this high off the stage before the line went by
    };
    const Case cases[] = {
        {0, 0.4f, 1.2f, true, 1.0f},   {2, 0.4f, 1.2f, true, 1.0f},
        {0, 0.05f, 1.2f, false, 0.0f}, {2, 0.05f, 1.2f, false, 0.0f},  // Too late: struck at the take-off
        {0, 1.0f, 1.2f, false, 1.0f},  {2, 1.0f, 1.2f, false, 1.0f},   // Too early: back on the stage
        {2, 0.4f, 0.1f, false, 0.05f},                                 // A hop the line does not pass under
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sl " + std::to_string(c.sl) + ", lead " + std::to_string(c.lead) + ", JumpHeight " +
                     std::to_string(c.jumpHeight));
        kz::SimWorld w = fixture(kScene);
        playerObject(w, kRope).getComponent<ThirdPersonController>()->JumpHeight = c.jumpHeight;
        enter(w, kRope, c.sl);
        ASSERT_TRUE(standUnderTheRope(w));
        const float standing = feet(w, kRope).y;
        ASSERT_TRUE(w.advanceUntil(4.0, [&] { return toSweep(w, 0.0f) <= c.lead; }));
        input(w, kRope).jump = true;
        float highest = standing;
        w.advanceUntil(4.0, [&] {
            highest = std::max(highest, feet(w, kRope).y);
            return decided(w) || justPassedUnder(w);
        });
        EXPECT_EQ(!w.active(kFail), c.clears);
        EXPECT_GE(highest - standing, c.rise);
    }
}

TEST(RopeJump, OnHardThePlayerCanJumpTurnAfterTurn) {
    kz::SimWorld w = fixture(kScene);
    enter(w, kRope, 2);
    ASSERT_TRUE(standUnderTheRope(w));
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        ASSERT_TRUE(w.advanceUntil(2.0, [&] { return toSweep(w, 0.0f) <= 0.4f; }));
        input(w, kRope).jump = true;
        ASSERT_TRUE(w.advanceUntil(2.0, [&] { return justPassedUnder(w); }));
        EXPECT_FALSE(w.active(kFail));
    }
    EXPECT_NEAR(feet(w, kRope).z, 0.0f, 0.05f) << "still under the rope";
}

// The player walks up to the rope, waits for it to go up over them, runs in and jumps it as it sweeps
// under, and runs on to the finish.
TEST(RopeCourse, TimingTheRunAndTheJumpReachesTheFinish) {
    struct Case {
        int sl;
        bool sprint;
    };
    for (const Case c : {Case{0, false}, Case{2, true}}) {
        SCOPED_TRACE("sl " + std::to_string(c.sl) + (c.sprint ? " sprinting" : " walking"));
        kz::SimWorld w = fixture(kScene);
        enter(w, kRope, c.sl);
        kz::PlayerInput& pad = input(w, kRope);
        pad.move = kForward;
        pad.sprint = c.sprint;
        ASSERT_TRUE(w.advanceUntil(5.0, [&] { return feet(w, kRope).z > -3.6f; }));
        pad.move = {};
        // The line has swept under the middle and is going up on the player's side.
        ASSERT_TRUE(w.advanceUntil(5.0, [&] { return ropeAngle(w) > 90.0f && ropeAngle(w) < 120.0f; }));
        pad.move = kForward;
        bool jumped = false;
        ASSERT_TRUE(w.advanceUntil(8.0, [&] {
            const float z = feet(w, kRope).z;
            if (!jumped && std::abs(z) < kRopeRadius - 0.1f && toSweep(w, z) <= 0.35f)
                jumped = pad.jump = true;
            return decided(w);
        }));
        EXPECT_TRUE(jumped);
        EXPECT_TRUE(w.active(kWin));
        EXPECT_EQ(text(w, "Canvas/WinPanel/Players"), "6");
        EXPECT_EQ(text(w, "Canvas/WinPanel/Quest"), "6");
        expectRunEnded(w, kRope);
    }
}

// --- The course over two quests and the scene
// ----------------------------------------------------------------

TEST(PlatformSeries, TheNextButtonLeavesThePlatformsForTheRopeWhoseCountdownIsItsOwn) {
    kz::SimWorld w = fixture(kScene);
    countdown(w, kRope).minutes = 0;
    countdown(w, kRope).second = 3;
    enter(w, kPlatforms);
    ASSERT_TRUE(walkOverTheFinish(w));
    w.step();  // The panel's button wakes

    call(w, "Canvas/WinPanel/Next", "Button.Press");
    w.step();
    EXPECT_FALSE(w.active(kPlatforms.root));
    EXPECT_TRUE(w.active(kRope.root));
    EXPECT_FALSE(w.active(kWin));
    EXPECT_EQ(w.store().getInt("save", 0), 6);
    EXPECT_EQ(PlatformGame::instance.get(), &game(w, kRope));
    EXPECT_EQ(timerGame::instance.get(), &countdown(w, kRope));

    ASSERT_TRUE(w.advanceUntil(4.0, [&] { return countdown(w, kRope).timerOver; }));
    EXPECT_TRUE(w.active(kFail));
    EXPECT_EQ(text(w, "Canvas/FailPanel/Quest"), "6");
    expectRunEnded(w, kRope);
}

TEST(PlatformScene, MissingPartsAreReportedByObjectAndFieldAndTheCourseStillRuns) {
    kz::LogCapture log;
    kz::SimWorld w = fixture(kScene);
    platform(w, 1, "Right").destroy_platform = nullptr;
    platform(w, 3, "Right").destroy_platform = w.find(platformPath(3, "Right") + "/Whole");
    platform(w, 0, "Left").platform = w.find(platformPath(0, "Left"));
    w.find(at(kPlatforms, "Finish"))->getComponent<FinishGameTrigger>()->gameScript = nullptr;
    game(w, kPlatforms).winUI = nullptr;
    enter(w, kPlatforms);
    EXPECT_TRUE(log.contains("\"Platforms/Rows/Row1/Right\": PlatformScript.destroy_platform is not set"));
    EXPECT_TRUE(
        log.contains("\"Platforms/Rows/Row3/Right\": PlatformScript.destroy_platform has no Rigidbody"));
    EXPECT_TRUE(
        log.contains("\"Platforms/Rows/Row0/Left\": PlatformScript.platform holds the PlatformScript"));
    EXPECT_TRUE(log.contains("\"Platforms/Finish\": FinishGameTrigger.gameScript is not set"));
    EXPECT_TRUE(log.contains("\"Platforms\": PlatformGame.winUI is not set"));

    // The platform without a broken copy disappears under the player, who falls and loses.
    teleport(w, kPlatforms, onPlatform(1, "Right"));
    ASSERT_TRUE(w.advanceUntil(3.0, [&] { return decided(w); }));
    EXPECT_TRUE(w.active(kFail));
    EXPECT_FALSE(w.active(platformPath(1, "Right") + "/Whole"));
}

}  // namespace
