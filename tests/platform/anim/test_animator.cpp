/*
 * Steps an Animator through a World at a fixed 60 frames per second and checks its state,
 * parameters, events and the transform it moves. The fixture puts the Animator and a StepListener
 * on one object, so the operations a clip calls by name show up in the listener's counters.
 * Parameters take effect when the next frame tests the transitions, whereas Play and Restart
 * switch at once, which is why tests step the world between setting a parameter and checking the
 * state. Controllers are either loaded by asset name or written as JSON inside the test.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "tests/platform/anim/inline_controller.h"

// Counts the animation events it receives.
class StepListener : public kz::Behaviour {
public:
    int steps = 0;
    int lands = 0;
    float lastWeight = 0.0f;
    std::string said;
    int counted = 0;
    std::string playOnStep;  // a state the animator switches to at the first footstep

    // The step is counted before Play is called, so the footstep that causes a switch is included
    // in steps. Play then runs while the animator is still handing out events.
    void OnFootstep(float weight) {
        ++steps;
        lastWeight = weight;
        if (!playOnStep.empty()) gameObject().getComponent<kz::Animator>()->Play(playOnStep);
    }
    void OnLand() { ++lands; }
    void Say(std::string text) { said += text; }
    void Count(int n) { counted += n; }
};
KZ_FIELDS(StepListener, steps)
KZ_OPS(StepListener, OnFootstep, OnLand, Say, Count)

namespace kz {
namespace {

constexpr float kDt = 1.0f / 60.0f;

using test::controllerOf;

// EXPECT is used because gtest's ASSERT macros need a function returning void. A failed load is
// therefore reported here, and the test goes on with whatever get() returned.
AnimatorController shipped(const char* name) {
    std::string error;
    AnimatorController c = AnimatorController::get(name, error);
    EXPECT_TRUE(c) << error;
    return c;
}

class AnimatorTest : public testing::Test {
protected:
    // One of the tests sets the time scale to 0 and does not set it back, so globals are reset
    // before each test.
    void SetUp() override { resetGlobals(); }

    // Steps one frame before returning, so a controller's default state is already 1/60 s in and
    // its events at time 0 have fired. Tests that count events take a baseline first for this
    // reason. A second call adds another object and points listener at the new one.
    Animator& animator(AnimatorController controller = {}) {
        GameObject& go = world.createObject("Figure");
        listener = go.addComponent<::StepListener>();
        auto* a = go.addComponent<Animator>();
        a->controller = std::move(controller);
        frames(1);
        return *a;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kDt);
    }
    // Adding 0.5 rounds to the nearest frame: 0.95 s is 57 frames even if the float product lands
    // just below 57, where a plain cast would give 56.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    World world;
    ::StepListener* listener = nullptr;
};

TEST_F(AnimatorTest, WithoutAControllerItRecordsAnyStateAndParameter) {
    Animator& a = animator();
    EXPECT_EQ(a.currentStateName(), "");
    a.Play("death");
    EXPECT_EQ(a.currentStateName(), "death") << "at once";
    a.SetBool("look", true);
    a.SetInteger("idle", 3);
    a.SetFloat("Move", 0.5f);
    EXPECT_TRUE(a.GetBool("look"));
    EXPECT_EQ(a.GetInteger("idle"), 3);
    EXPECT_FLOAT_EQ(a.GetFloat("Move"), 0.5f);
    EXPECT_FALSE(a.GetBool("never set"));
}

TEST_F(AnimatorTest, SpeedWalksAndRunsTheHumanoidAndBackToIdle) {
    Animator& a = animator(shipped("humanoid"));
    EXPECT_EQ(a.currentStateName(), "Idle");
    struct Step {
        float speed;
        const char* state;
    };
    // Each speed starts from the state the previous one left, so Walk is entered both from Idle
    // and from Run.
    for (const Step& s : {Step{2.0f, "Walk"}, Step{5.3f, "Run"}, Step{2.0f, "Walk"}, Step{0.0f, "Idle"}}) {
        a.SetFloat("Speed", s.speed);
        frames(1);
        EXPECT_EQ(a.currentStateName(), s.state) << "Speed " << s.speed;
    }
}

TEST_F(AnimatorTest, AJumpRisesFallsAndLandsWithTheLandingEvent) {
    Animator& a = animator(shipped("humanoid"));
    a.SetBool("Jump", true);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Jump");
    a.SetBool("Jump", false);
    a.SetBool("Grounded", false);
    seconds(0.35f);
    EXPECT_EQ(a.currentStateName(), "Fall") << "the jump clip is over";
    EXPECT_EQ(listener->lands, 0);
    // One frame is enough for both checks: it takes the transition into Land and also plays the
    // first moment of the new clip, which fires the event at time 0.
    a.SetBool("Grounded", true);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Land");
    EXPECT_EQ(listener->lands, 1) << "the landing event is at the start of its clip";
    seconds(0.35f);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_EQ(listener->lands, 1);
}

TEST_F(AnimatorTest, FootstepsFollowTheClipAndItsSpeedParameter) {
    Animator& a = animator(shipped("humanoid"));
    a.SetFloat("Speed", 2.0f);
    frames(1);
    // The footstep counts below mean nothing in another state, so the test stops here if Walk was
    // not entered.
    ASSERT_EQ(a.currentStateName(), "Walk");
    seconds(1.0f);
    EXPECT_EQ(listener->steps, 2) << "two footsteps per walk cycle";
    EXPECT_FLOAT_EQ(listener->lastWeight, 1.0f) << "one clip plays at a time, at full weight";
    // At double speed 60 frames cover two walk cycles, adding 4 footsteps to the 2 already
    // counted.
    a.SetFloat("MotionSpeed", 2.0f);
    seconds(1.0f);
    EXPECT_EQ(listener->steps, 6) << "twice as fast, twice the footsteps";
}

TEST_F(AnimatorTest, ATriggerIsUsedUpByTheTransitionThatTestsIt) {
    Animator& a = animator(shipped("trevik_camera"));
    a.SetTrigger("Jump");
    // A trigger reads as true through GetBool until a transition that tests it is taken.
    EXPECT_TRUE(a.GetBool("Jump"));
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Jump");
    EXPECT_FALSE(a.GetBool("Jump"));
    seconds(0.6f);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerNoTransitionTestsStaysSetUntilReset) {
    Animator& a = animator(controllerOf(R"({"parameters": {"go": "trigger", "ready": "bool"},
        "states": {"A": {"transitions": [{"to": "B", "when": ["go", "ready"]}]}, "B": {}}})"));
    a.SetTrigger("go");
    // With "ready" still false the transition is tested and not taken, and that must not use up
    // the trigger.
    frames(10);
    EXPECT_EQ(a.currentStateName(), "A");
    EXPECT_TRUE(a.GetBool("go"));
    a.SetBool("ready", true);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "B");
    EXPECT_FALSE(a.GetBool("go"));
    // B has no transitions that could use the trigger up, so only ResetTrigger can clear it here.
    a.SetTrigger("go");
    a.ResetTrigger("go");
    EXPECT_FALSE(a.GetBool("go"));
}

TEST_F(AnimatorTest, AnIntegerDrivesTheHeadBobThroughAnyState) {
    Animator& a = animator(shipped("head_bob"));
    // The last pair goes from Idle straight to Run, without passing through Walk.
    for (auto [walk, state] : {std::pair{1, "Walk"}, {2, "Run"}, {0, "Idle"}, {2, "Run"}}) {
        a.SetInteger("walk", walk);
        frames(1);
        EXPECT_EQ(a.currentStateName(), state) << "walk " << walk;
    }
}

TEST_F(AnimatorTest, TheDollTurnsForASecondBeforeItLooks) {
    Animator& a = animator(shipped("doll"));
    a.SetBool("look", true);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Turn");
    // With the frame already stepped this makes 58 frames, or 0.97 s, just inside the turn. The 6
    // frames after it bring the total to 64, or 1.07 s, just past its end.
    seconds(0.95f);
    EXPECT_EQ(a.currentStateName(), "Turn");
    seconds(0.1f);
    EXPECT_EQ(a.currentStateName(), "Look");
    a.SetBool("look", false);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "TurnBack");
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndRefusesStatesTheControllerLacks) {
    Animator& a = animator(shipped("trevik_camera"));
    // Capturing starts after the setup, so the warning count covers the Play calls alone.
    LogCapture log;
    a.Play("Fell");
    EXPECT_EQ(a.currentStateName(), "Fell");
    EXPECT_EQ(a.stateTime(), 0.0f);
    a.Play("Flying");
    a.Play("Flying");
    EXPECT_EQ(a.currentStateName(), "Fell");
    EXPECT_EQ(log.count(LogLevel::Warning), 1u) << "warned once";
    EXPECT_TRUE(log.contains("has no state \"Flying\""));
}

TEST_F(AnimatorTest, PlayingTheCurrentStateEveryFramePlaysOnAndRestartStartsOver) {
    // With a controller, and without one (a figure posed by state name).
    for (const bool withController : {true, false}) {
        SCOPED_TRACE(withController ? "controller" : "no controller");
        Animator& a = animator(withController ? controllerOf(R"({"states": {
            "Run": {"length": 1, "loop": true, "events": [{"time": 0, "call": "OnLand"}]},
            "Idle": {"length": 1}}})")
                                              : AnimatorController{});
        // With the controller, Run is already playing as the first state written, so this call
        // changes nothing. Without one, it is what enters Run.
        a.Play("Run");
        frames(1);
        const int lands = listener->lands;
        const float start = a.stateTime();
        // These 30 frames last 0.5 s and end well inside the 1 s clip. The loop does not wrap, so
        // a landing event here could only come from Play starting the clip over.
        for (int i = 0; i < 30; ++i) {
            a.Play("Run");
            frames(1);
        }
        EXPECT_NEAR(a.stateTime(), start + 30 * kDt, 1e-4f) << "asking again does not start the clip over";
        EXPECT_EQ(listener->lands, lands) << "nor fires its start events again";

        a.Play("Idle");
        EXPECT_EQ(a.currentStateName(), "Idle");
        EXPECT_EQ(a.stateTime(), 0.0f) << "another state switches at once, from its start";

        a.Play("Run");
        frames(10);
        a.Restart("Run");
        EXPECT_EQ(a.currentStateName(), "Run");
        EXPECT_EQ(a.stateTime(), 0.0f);
        if (withController) {
            // The baseline is read after Restart, so the event at 0 has to come from the next
            // frame and not from inside the Restart call.
            const int before = listener->lands;
            frames(1);
            EXPECT_EQ(listener->lands - before, 1) << "a restart fires the events at 0 again";
        }
    }
}

TEST_F(AnimatorTest, UnknownAndMistypedParametersAreWarnedAboutOnce) {
    Animator& a = animator(shipped("doll"));
    LogCapture log;
    // Two writes to the missing "speed" give one warning and the mistyped write to "look" gives
    // another, hence 2 in total.
    a.SetFloat("speed", 1.0f);
    a.SetFloat("speed", 2.0f);
    a.SetFloat("look", 1.0f);
    EXPECT_FALSE(a.GetBool("look")) << "a mistyped write changes nothing";
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.contains("has no parameter \"speed\""));
    EXPECT_TRUE(log.contains("parameter \"look\" of the animator on \"Figure\" is a bool, not a float"));
}

TEST_F(AnimatorTest, EventsPassTheirValueAndStopWhenOneSwitchesState) {
    Animator& a = animator(controllerOf(R"({"states": {
        "Talk": {"length": 1, "events": [{"time": 0.1, "call": "Say", "value": "hi"},
                                         {"time": 0.1, "call": "Count", "value": 2},
                                         {"time": 0.5, "call": "OnFootstep"},
                                         {"time": 0.6, "call": "Say", "value": "never"}]},
        "Other": {"length": 1}}})"));
    // Both events at 0.1 s fire, in one pass. The footstep at 0.5 s then plays Other from inside
    // its handler, so Talk never gets to the event at 0.6 s and said stays "hi".
    listener->playOnStep = "Other";
    seconds(1.0f);
    EXPECT_EQ(listener->said, "hi");
    EXPECT_EQ(listener->counted, 2);
    EXPECT_EQ(a.currentStateName(), "Other");
}

TEST_F(AnimatorTest, LoopingEventsFireEveryLoopEvenWhenAFrameSpansSeveral) {
    Animator& a = animator(controllerOf(R"({"states": {"Spin": {"length": 0.01, "loop": true,
        "events": [{"time": 0.0, "call": "OnLand"}]}}})"));
    // The frame stepped by animator() took the clip to 0.0167 s. The next one goes on to 0.0333 s
    // and passes the loop starts at 0.02 and 0.03.
    const int before = listener->lands;
    frames(1);
    EXPECT_EQ(listener->lands - before, 2) << "1/60 s passes the loop's start twice";
    a.speed = 0.0f;
    frames(10);
    EXPECT_EQ(listener->lands - before, 2) << "a stopped animator fires nothing";
}

TEST_F(AnimatorTest, AnEventNobodyReceivesIsWarnedAboutOnce) {
    // Capturing starts before the animator exists, so its first frame is covered too. The 0.1 s
    // loop passes the event about ten times in the second below, yet one warning is expected.
    LogCapture log;
    animator(controllerOf(R"({"states": {"A": {"length": 0.1, "loop": true,
        "events": [{"time": 0.05, "call": "Unheard"}]}}})"));
    seconds(1.0f);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("animation event \"Unheard\" of state \"A\" has no receiver on \"Figure\""));
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsAndAHiddenOneStartsOverWhenShown) {
    Animator& a = animator(shipped("doll"));
    a.setEnabled(false);
    a.SetBool("look", true);
    frames(5);
    EXPECT_EQ(a.currentStateName(), "Away");
    a.setEnabled(true);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Away") << "re-enabling starts over from the default";
    // The value set while the animator was disabled was lost when enabling reset the parameters,
    // so it has to be set again.
    a.SetBool("look", true);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Turn");
    // No frame runs between hiding and showing, so the reset cannot depend on a step seeing the
    // object inactive.
    a.gameObject().setActive(false);
    a.gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Away");
    EXPECT_FALSE(a.GetBool("look"));
}

TEST_F(AnimatorTest, PositionKeysMoveTheObjectAlongTheClip) {
    Animator& a = animator(controllerOf(R"({"states": {
        "Sweep": {"length": 1, "loop": true,
                  "position": [{"time": 0.25, "value": [0, 0, -1]}, {"time": 0.75, "value": [0, 2, 1]}]},
        "Still": {}}})"));
    const Transform& t = a.transform();
    a.Restart("Sweep");  // the default state, one frame in: from its start again
    struct Case {
        int frames;  // more frames of 1/60 s
        Vector3 expected;
    };
    // Held before the first key (0.1 s), blended between keys (0.5 s), held after the last (0.9 s), and
    // from the start again on the next loop (1.5 s).
    for (const Case c :
         {Case{6, {0, 0, -1}}, Case{24, {0, 1, 0}}, Case{24, {0, 2, 1}}, Case{36, {0, 1, 0}}}) {
        // The counts add up across the cases to 6, 30, 54 and 90 frames. The last is 1.5 s, which
        // is 0.5 s into the second loop and so gives the same blend as the second case.
        frames(c.frames);
        EXPECT_NEAR(t.localPosition().y, c.expected.y, 1e-3f) << "at " << a.stateTime();
        EXPECT_NEAR(t.localPosition().z, c.expected.z, 1e-3f) << "at " << a.stateTime();
    }
    // A state without keys leaves the object where the last one put it.
    const Vector3 left = t.localPosition();
    a.Play("Still");
    frames(10);
    EXPECT_EQ(t.localPosition(), left);
}

TEST_F(AnimatorTest, RotationKeysTurnTheObjectAndLeaveItsPlace) {
    Animator& a = animator(controllerOf(R"({"states": {
        "Turn": {"length": 1, "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 180, 0]}]}}})"));
    Transform& t = a.transform();
    t.setLocalPosition({3, 0, 4});
    // Turn is the default state and one frame in, so Play leaves its time alone. The 30 frames
    // below make 31, a turn of 93 degrees with an x of about 0.9986, which is why that check has a
    // wider tolerance than the one at the end.
    a.Play("Turn");
    frames(30);  // half way: a quarter turn, facing +x
    EXPECT_NEAR((t.localRotation() * Vector3::forward()).x, 1.0f, 2e-2f);
    frames(60);  // held at the end, facing back
    EXPECT_NEAR((t.localRotation() * Vector3::forward()).z, -1.0f, 1e-3f);
    EXPECT_EQ(t.localPosition(), Vector3(3, 0, 4))
        << "a clip without position keys leaves the object in place";
}

TEST_F(AnimatorTest, ScaledTimeDrivesTheClips) {
    Animator& a = animator(shipped("doll"));
    a.SetBool("look", true);
    frames(1);
    // Unscaled, the 120 frames below would be 2 s and carry the doll past its one-second turn into
    // Look.
    Time::setTimeScale(0.0f);
    frames(120);
    EXPECT_EQ(a.currentStateName(), "Turn") << "a paused game holds its animations";
    EXPECT_NEAR(a.normalizedTime(), kDt, 1e-6f) << "only the first frame's time has passed";
}

}  // namespace
}  // namespace kz
