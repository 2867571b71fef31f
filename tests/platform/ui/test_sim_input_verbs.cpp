/*
 * Runs simulation scripts against a small canvas and checks what the touch, key, hold, set, expect
 * and waitUntil verbs do to it. SetUp builds the widgets and a separate player record; run()
 * parses and plays a script and hands back its failure text, so an empty string means success.
 * State lives on between runs within a test: a finger or key put down by one script is still down
 * for the next. Tests that need an on-screen stick or a WaitProbe add it themselves, because holds
 * take another path when no stick exists.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/input.h"
#include "platform/app/player_input.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/sim/sim_runner.h"
#include "platform/sim/sim_script.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/floating_joystick.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/ui_fixture.h"

// Counts its frames, the frames with W held and how far its object's input
// record has moved forwards, and shows its frame count on a label.
class WaitProbe : public kz::Behaviour {
public:
    // Optional and set from code; it is left out of KZ_FIELDS below, which lists what scripts read
    // by name, such as WaitProbe.keyFrames.
    kz::Text* label = nullptr;
    int frames = 0;
    int keyFrames = 0;
    float travelled = 0.0f;  // Sum of move.y over the frames

    // The count goes up before the label is written, so the label shows a number that includes the
    // current frame.
    void update() override {
        ++frames;
        if (kz::Input::GetKey(kz::KeyCode::W)) ++keyFrames;
        if (const auto* record = gameObject().getComponent<kz::PlayerInput>()) travelled += record->move.y;
        if (label) label->text = std::to_string(frames);
    }
};
KZ_FIELDS(WaitProbe, frames, keyFrames, travelled)

namespace kz {
namespace {

// A canvas with a button, a locked toggle, a drop-down, a label and a bar.
class SimInputVerbs : public test::UiTest {
protected:
    PlayerInput* record = nullptr;
    int clicks = 0;

    void SetUp() override {
        record = world().createObject("Player").addComponent<PlayerInput>();
        GameObject& ui = canvas("UI");
        // Centred at (340, 360) on the 1280 x 720 screen and 200 x 100 in size, so it takes
        // touches from x 240 to 440 and y 310 to 410.
        rect(ui, "Play", {-300, 0}, {200, 100}).addComponent<Button>()->onClick.AddListener([this] {
            ++clicks;
        });
        Toggle* locked = rect(ui, "Locked", {0, 200}, {100, 100}).addComponent<Toggle>();
        locked->interactable = false;
        // Sets the state without raising the toggle's change event. The failure table relies on it
        // being on and locked.
        locked->SetIsOnWithoutNotify(true);
        rect(ui, "Choice", {0, -200}, {200, 60})
            .addComponent<Dropdown>()
            ->AddOptions(std::vector<std::string>{"a", "b"});
        rect(ui, "Label", {300, 0}, {200, 50}, false).addComponent<Text>()->text = "Hi";
        // Sits over the middle of Play but starts inactive, so taps reach the button until a test
        // switches it on.
        GameObject& cover = rect(ui, "Cover", {-300, 0}, {50, 50});
        cover.setActive(false);
        step();
    }

    // Runs the script; empty when it passed, else the failure.
    std::string run(const std::string& text) {
        const SimScript script = SimScript::parse(text, "t.sim");
        EXPECT_TRUE(script.ok()) << script.formatErrors();
        LogCapture log;
        std::string failure;
        int expectations = 0;
        playScript(sim(), script, log, failure, expectations);
        return failure;
    }

    // The area is centred at (300, 300) and reaches from 0 to 600 both ways. That takes in the
    // Play button, so the tests that tap Play do without the stick.
    void addStick() {
        GameObject& area = rect(*world().find("UI"), "Stick", {-340, -60}, {600, 600});
        auto* stick = area.addComponent<FloatingJoystick>();
        stick->background = rect(area, "Base", {0, 0}, {200, 200}, false).getComponent<RectTransform>();
        stick->target = record;
        step();
    }
};

TEST_F(SimInputVerbs, TapsReachWidgetsAndEachTouchVerbRunsItsOwnFrames) {
    const int64_t before = sim().frames();
    EXPECT_EQ(run("tap \"UI/Play\"\ntap at 340 360\n"), "");
    EXPECT_EQ(clicks, 2);
    // Two taps take four frames in all, run by the verbs themselves with no frames line in the
    // script.
    EXPECT_EQ(sim().frames() - before, 4);
    EXPECT_EQ(run("press \"UI/Play\" 3\nmove 400 0 3\nrelease 3\n"), "");  // Released off the button
    EXPECT_EQ(clicks, 2);
    // The drag is an offset: it ends at x 365, still inside the button's right edge at 440, and so
    // counts as a click.
    EXPECT_EQ(run("drag \"UI/Play\" 25 0\n"), "");  // A short drag still ends on the button
    EXPECT_EQ(clicks, 3);
}

TEST_F(SimInputVerbs, HoldMoveHoldsTheSceneStickWithAFingerOfItsOwn) {
    addStick();
    // Finger 0 rests at (1000, 600), outside the stick's area, and stays down throughout, so the
    // hold has to press the stick with another finger.
    EXPECT_EQ(run("press at 1000 600\nhold move 0 1\n"), "");
    EXPECT_NEAR(record->move.y, 1.0f, 1e-4f);
    EXPECT_EQ(run("hold move 0.5 0\n"), "");
    EXPECT_NEAR(record->move.x, 0.5f, 1e-4f);
    EXPECT_NEAR(record->move.y, 0.0f, 1e-4f);
    EXPECT_EQ(run("hold move 0 0\nrelease\n"), "");
    EXPECT_EQ(record->move, Vector2::zero());
    EXPECT_FALSE(world().find("UI/Stick")->getComponent<FloatingJoystick>()->isPressed());
}

TEST_F(SimInputVerbs, LettingGoOfAStickThatWasHiddenFreesItsFingerForTheNextOne) {
    addStick();
    EXPECT_EQ(run("hold move 0 1\n"), "");
    world().find("UI/Stick")->setActive(false);  // the game hides its controls (a finished race)
    // The hidden stick can no longer take the release, yet the finger must still come up, or the
    // later hold would have none to press with.
    EXPECT_EQ(run("hold move 0 0\n"), "");
    world().find("UI/Stick")->setActive(true);
    step();
    EXPECT_EQ(run("hold move 0 1\n"), "");
    EXPECT_NEAR(record->move.y, 1.0f, 1e-4f) << "the stick shown again takes a fresh press";
}

TEST_F(SimInputVerbs, WithoutAStickHoldWritesTheRecord) {
    EXPECT_EQ(run("hold move -1 0.5\nhold look 0.25 0\n"), "");
    // Compared exactly, since the values are written straight to the record; through a stick they
    // come from pixel positions and need a tolerance.
    EXPECT_EQ(record->move, Vector2(-1, 0.5f));
    EXPECT_EQ(record->look, Vector2(0.25f, 0));
}

TEST_F(SimInputVerbs, KeysAreSeenOnTheFrameTheyRun) {
    EXPECT_EQ(run("key LeftShift down\n"), "");
    // GetKeyDown holds only for the frame of the press, so the script must end on that very frame.
    // The frames line below lets it pass before the key comes up.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_EQ(run("frames 1\nkey LeftShift up\n"), "");
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
}

TEST_F(SimInputVerbs, WidgetChangesAndExpectations) {
    EXPECT_EQ(run("set dropdown \"UI/Choice\" 1\nexpect field \"UI/Choice\" Dropdown.value 1\n"
                  "expect toggle \"UI/Locked\" true\nexpect interactable \"UI/Locked\" false\n"
                  "expect interactable \"UI/Play\" true\nexpect text \"UI/Label\" \"Hi\"\n"),
              "");
}

TEST_F(SimInputVerbs, WaitUntilKeepsTheStickAndTheKeyHeld) {
    addStick();
    WaitProbe* probe = world().find("Player")->addComponent<WaitProbe>();
    EXPECT_EQ(run("hold move 0 1\nkey W down\n"), "");
    // Frames ran before the stick was pushed, so the wait is judged by differences: with move.y at
    // 1, a wait of 40 frames adds 40 to travelled.
    const int frames = probe->frames;
    const float travelled = probe->travelled;
    EXPECT_EQ(run("waitUntil 2 field \"Player\" WaitProbe.keyFrames >= 40\n"), "");
    // Exactly 40, not merely at least 40: the wait must stop on the first frame that meets the
    // condition.
    EXPECT_EQ(probe->keyFrames, 40);
    // Every frame of the wait had the stick pushed all the way forwards.
    EXPECT_FLOAT_EQ(probe->travelled - travelled, static_cast<float>(probe->frames - frames));
    EXPECT_TRUE(world().find("UI/Stick")->getComponent<FloatingJoystick>()->isPressed());
    EXPECT_EQ(run("hold move 0 0\nkey W up\n"), "");
}

TEST_F(SimInputVerbs, WaitUntilReadsALabelEachFrame) {
    WaitProbe* probe = world().find("Player")->addComponent<WaitProbe>();
    probe->label = get<Text>("UI/Label");
    step();
    // The label shows this number for one frame only. A wait that checked less often than once a
    // frame could miss it and run into its limit.
    const int target = probe->frames + 12;
    EXPECT_EQ(run("waitUntil 1 text \"UI/Label\" \"" + std::to_string(target) + "\"\n"), "");
    EXPECT_EQ(probe->frames, target);
}

// One row of the failure table: a script and a part of the message it must produce. Both point at
// string literals, which outlive the tests.
struct Failure {
    const char* line;
    const char* message;
};

class SimInputVerbFailures : public SimInputVerbs, public ::testing::WithParamInterface<Failure> {};

TEST_P(SimInputVerbFailures, SayWhatWentWrong) {
    const std::string failure = run(GetParam().line);
    EXPECT_NE(failure.find(GetParam().message), std::string::npos) << failure;
}

// Rows lean on the state SetUp leaves behind: Cover inactive, Locked on and not interactable, and
// two drop-down options, so that index 1 is the last and 2 is refused. Only the press row needs
// two lines, the first to put the finger down.
INSTANTIATE_TEST_SUITE_P(
    Table, SimInputVerbFailures,
    ::testing::Values(Failure{"tap \"UI/Nobody\"", "no object at \"UI/Nobody\""},
                      Failure{"tap \"UI/Cover\"", "\"UI/Cover\" is not active"},
                      Failure{"tap \"Player\"", "\"Player\" has no RectTransform"},
                      Failure{"release 2", "finger 2 is not down; press it first"},
                      Failure{"move 1 1", "finger 0 is not down"},
                      Failure{"press \"UI/Play\"\npress \"UI/Play\"", "finger 0 is already down"},
                      Failure{"key Shift down", "no key is named \"Shift\""},
                      Failure{"set toggle \"UI/Locked\" false", "\"UI/Locked\" is not interactable"},
                      Failure{"set dropdown \"UI/Choice\" 2", "has 2 options, so there is no option 2"},
                      Failure{"set slider \"UI/Play\" 1", "\"UI/Play\" has no Slider"},
                      Failure{"expect toggle \"UI/Locked\" false", "was on"},
                      Failure{"expect text \"UI/Label\" \"Bye\"", "shows \"Hi\""},
                      Failure{"waitUntil 0.1 text \"UI/Label\" \"Bye\"",
                              "not met within 0.1 s: shows \"Hi\""},
                      Failure{"expect fill \"UI/Play\" 0.5", "fill is 1.0"},
                      Failure{"expect interactable \"UI/Label\" true", "has no Selectable"}));

TEST_F(SimInputVerbs, ATouchOnACoveredWidgetNamesTheCover) {
    // Cover now takes the touch at (340, 360), the middle of both rects. The verb must report that
    // instead of clicking whatever lies there.
    world().find("UI/Cover")->setActive(true);
    step();
    EXPECT_NE(run("tap \"UI/Play\"").find("a touch at (340, 360) lands on \"UI/Cover\", not on \"UI/Play\""),
              std::string::npos);
    EXPECT_EQ(clicks, 0);
}

TEST_F(SimInputVerbs, HoldingWithoutStickOrRecordIsAFailure) {
    // The record member points at a destroyed component from here on, so nothing after this line
    // may read it.
    world().destroyImmediate(*world().find("Player"));
    EXPECT_NE(run("hold look 1 0").find("no on-screen look stick and no PlayerInput"), std::string::npos);
}

}  // namespace
}  // namespace kz
