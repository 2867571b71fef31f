/*
 * Checks how an animator's keyed clips move the children of a small camera rig, frame by frame.
 * rig() builds the hierarchy and hands over a controller, frames() steps the world by a fixed 1/60
 * s, and the tests compare child transforms with values worked out from the keys. Clips come from
 * JSON written inline, except for the head bob, which is fetched by name. The later tests change
 * the hierarchy between frames to see how key paths are resolved again and how often a missing
 * child is logged.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "tests/platform/anim/inline_controller.h"

namespace kz {
namespace {

constexpr float kDt = 1.0f / 60.0f;

AnimatorController controllerOf(std::string_view json) {
    return test::controllerOf(json, "rig");
}

// A camera rig: Rig (the animator) > Pitch > Camera, and a Lamp beside Pitch.
class AnimatorTracksTest : public testing::Test {
protected:
    void SetUp() override { resetGlobals(); }

    // Call this before using pitch, camera or lamp, which are null until then. The camera and lamp
    // get positions other than zero so that a test can tell a keyed value from an untouched one.
    Animator& rig(AnimatorController controller) {
        GameObject& go = world.createObject("Rig");
        pitch = &world.createObject("Pitch", &go.transform()).transform();
        camera = &world.createObject("Camera", pitch).transform();
        lamp = &world.createObject("Lamp", &go.transform()).transform();
        camera->setLocalPosition({0, 1.6f, 0});
        lamp->setLocalPosition({2, 3, 4});
        auto* a = go.addComponent<Animator>();
        a->controller = std::move(controller);
        return *a;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kDt);
    }
    size_t warningsWith(const LogCapture& log, std::string_view text) const {
        size_t n = 0;
        for (const LogEntry& e : log.entries())
            if (e.level == LogLevel::Warning && e.message.find(text) != std::string::npos) ++n;
        return n;
    }

    World world;
    Transform* pitch = nullptr;
    Transform* camera = nullptr;
    Transform* lamp = nullptr;
};

// One second of clip, walking the camera up from 0 to 1 and back down to 0.
constexpr const char* kBob = R"({"states": {
    "Bob": {"length": 1, "loop": true,
            "children": {"Pitch/Camera": {"position": [{"time": 0, "value": [0, 0, 0]},
                                                       {"time": 0.5, "value": [0, 1, 0]},
                                                       {"time": 1, "value": [0, 0, 0]}]}}},
    "Once": {"length": 1,
             "children": {"Pitch/Camera": {"position": [{"time": 0, "value": [0, 0, 0]},
                                                        {"time": 0.5, "value": [0, 1, 0]},
                                                        {"time": 1, "value": [0, 0, 3]}]}}}}})";

TEST_F(AnimatorTracksTest, KeysPoseTheChildAtAndBetweenKeyTimesAndLeaveTheRestAlone) {
    Animator& a = rig(controllerOf(kBob));
    camera->setLocalRotation(Quaternion::Euler({0, 30, 0}));
    const Quaternion turned = camera->localRotation();
    // The frame counts add up over the cases: after 1, 15, 30, 45 and 60 frames the clip is at
    // 1/60, 0.25, 0.5, 0.75 and 1 s. On the way up y is twice the time, so 0.25 s gives 0.5. At 60
    // frames y is 0 whether the time has wrapped or not, since the first and last keys match.
    struct Case {
        int frames;  // more frames of 1/60 s
        float y;
    };
    // The first frame poses the clip 1/60 s in; then half way up, the top key, half way down, the end.
    for (const Case c : {Case{1, kDt * 2}, Case{14, 0.5f}, Case{15, 1.0f}, Case{15, 0.5f}, Case{15, 0.0f}}) {
        frames(c.frames);
        EXPECT_NEAR(camera->localPosition().y, c.y, 1e-3f) << "at " << a.stateTime();
    }
    EXPECT_EQ(camera->localRotation(), turned) << "an unkeyed channel keeps its scene value";
    EXPECT_EQ(lamp->localPosition(), Vector3(2, 3, 4)) << "an unkeyed child keeps its scene pose";
    EXPECT_EQ(a.transform().localPosition(), Vector3()) << "the rig itself is not keyed";
}

TEST_F(AnimatorTracksTest, ALoopingClipStartsOverAndOneThatDoesNotHoldsItsLastKey) {
    Animator& a = rig(controllerOf(kBob));
    frames(1);
    // Going back to the start cancels the frame already played. Without it 76 frames would put the
    // loop at about 0.267 s and y at 0.533, outside the tolerance.
    a.Restart("Bob");
    frames(75);  // 1.25 s: a quarter into the second loop
    EXPECT_NEAR(camera->localPosition().y, 0.5f, 1e-3f);
    a.Play("Once");
    // Two seconds run well past the one-second clip. A clip that wrapped would be back near its
    // first key with z at 0, so z at 3 shows the hold.
    frames(120);
    EXPECT_EQ(a.currentStateName(), "Once");
    EXPECT_NEAR(camera->localPosition().z, 3.0f, 1e-5f) << "held at the last key after the clip's end";
    EXPECT_NEAR(camera->localPosition().y, 0.0f, 1e-5f);
}

TEST_F(AnimatorTracksTest, TheHeadBobCutsFromWalkToRunAndBackToStanding) {
    std::string error;
    Animator& a = rig(AnimatorController::get("head_bob", error));
    ASSERT_TRUE(a.controller) << error;
    // The shipped rig keys "Camera" right below the animator.
    camera->setParent(&a.transform(), false);
    const AnimatorState& walk = a.controller->states[a.controller->findState("Walk")];
    const AnimatorState& run = a.controller->states[a.controller->findState("Run")];
    a.SetInteger("walk", 1);
    frames(10);
    EXPECT_EQ(a.currentStateName(), "Walk");
    // The expected pose is sampled from the same track at the animator's own time, so the check
    // holds if the keyed numbers change.
    EXPECT_EQ(camera->localPosition(), walk.tracks.front().sample(a.stateTime()));
    float lowest = camera->localPosition().y;
    // The step sits in the loop header, so each pass reads the pose first and then advances one
    // frame.
    for (int i = 0; i < 60; ++i, frames(1)) lowest = std::min(lowest, camera->localPosition().y);
    EXPECT_LT(lowest, -0.01f) << "walking bobs the camera";

    a.SetInteger("walk", 2);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Run");
    EXPECT_NEAR(a.stateTime(), kDt, 1e-6f) << "a cut: the run starts from its beginning";
    EXPECT_EQ(camera->localPosition(), run.tracks.front().sample(kDt));

    a.SetInteger("walk", 0);
    frames(200);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_NEAR(camera->localPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(camera->localPosition().y, 0.0f, 0.02f) << "standing only breathes";
}

TEST_F(AnimatorTracksTest, PlayingTheCurrentStateEveryFrameKeepsTheClipGoing) {
    Animator& a = rig(controllerOf(kBob));
    for (int i = 0; i < 30; ++i) {
        // Repeated Play calls on the running state must not rewind it. Thirty frames reach 0.5 s,
        // the top key; a rewind each time would leave y near 0.033.
        a.Play("Bob");
        frames(1);
    }
    EXPECT_NEAR(camera->localPosition().y, 1.0f, 1e-3f)
        << "half way through the clip, not stuck at its start";
}

TEST_F(AnimatorTracksTest, AMissingChildIsWarnedAboutOnceAndOtherKeysStillPlay) {
    LogCapture log;
    Animator& a = rig(controllerOf(R"({"states": {"Swing": {"length": 1, "loop": true,
        "children": {"Pitch/Axe": {"rotation": [{"time": 0, "value": [0, 0, 0]}]},
                     "Lamp": {"position": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 6, 0]}]}}}}})"));
    frames(30);
    world.createObject("Spark", lamp);  // the hierarchy changes: paths are looked up again
    // Fifty frames in total put the clip at 50/60 s, and 6 * 50/60 gives the y of 5 checked below.
    frames(20);
    EXPECT_EQ(warningsWith(log, "keys \"Pitch/Axe\", which is not a child of it"), 1u);
    EXPECT_TRUE(log.contains("the animator on \"Rig\" (controller \"rig\")"));
    EXPECT_NEAR(lamp->localPosition().y, 5.0f, 1e-3f);

    // A child made later under that name is found and keyed.
    Transform& axe = world.createObject("Axe", pitch).transform();
    // The key asks for no rotation, so a child left unturned could pass the check without being
    // keyed.
    axe.setLocalRotation(Quaternion::Euler({0, 90, 0}));
    frames(1);
    EXPECT_NEAR(Quaternion::Angle(axe.localRotation(), Quaternion::identity()), 0.0f, 1e-3f);
    EXPECT_EQ(a.currentStateName(), "Swing");
}

TEST_F(AnimatorTracksTest, AChildDestroyedOrMovedAwayMidPlayIsSkippedAndOthersPlayOn) {
    LogCapture log;
    rig(controllerOf(R"({"states": {"Bob": {"length": 1, "loop": true,
        "children": {"Pitch/Camera": {"position": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]},
                     "Lamp": {"scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]}}}}})"));
    frames(10);
    Destroy(&camera->gameObject());
    frames(20);
    EXPECT_EQ(warningsWith(log, "keys \"Pitch/Camera\""), 1u);
    EXPECT_NEAR(lamp->localScale().x, 1.0f + 2.0f * 30 * kDt, 1e-3f) << "the lamp plays on";

    // A new camera is keyed again; moved out from under the rig it is left where it is.
    Transform& next = world.createObject("Camera", pitch).transform();
    frames(1);
    // The new camera joins the clip at its current time, frame 31, instead of starting from the
    // first key.
    EXPECT_NEAR(next.localPosition().y, 31 * kDt, 1e-3f);
    next.setParent(nullptr, false);
    // Set after the move, so the next five frames would overwrite it if the animator still held on
    // to this child.
    next.setLocalPosition({5, 5, 5});
    frames(5);
    EXPECT_EQ(next.localPosition(), Vector3(5, 5, 5));
    EXPECT_EQ(warningsWith(log, "keys \"Pitch/Camera\""), 1u) << "one warning per animator and path";
}

}  // namespace
}  // namespace kz
