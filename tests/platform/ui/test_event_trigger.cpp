/*
 * Plays scripted touches, mouse moves and state changes against one fixed scene and checks the
 * exact order of an event trigger's enter, down, up and exit calls. The scene binds each event to
 * the log component's operation, so a call travels from input through the trigger to the list of
 * notes that the tests compare whole. Each played action is followed by a frame, and most of the
 * behaviour is described by a table of sequences. Separate tests cover a trigger that is hidden or
 * destroyed while held, a faulty binding and the sim script route.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/sim/sim_runner.h"
#include "platform/sim/sim_script.h"
#include "platform/ui/event_trigger.h"
#include "tests/platform/ui/ui_fixture.h"

// Notes the trigger's calls in the order they came; `last` for sim scripts.
class TriggerLog : public kz::Behaviour {
public:
    // The full history, read from C++ only: the field list below registers just `last`, so a sim
    // script can't check the order of several notes.
    std::vector<std::string> notes;
    std::string last;

    // The copy into the list has to come before the move. The other way round, the list would
    // receive a moved-from string.
    void note(std::string what) {
        notes.push_back(what);
        last = std::move(what);
    }
};
// These registrations let text reach the class: the scene binds to the operation name "note", and
// the sim script reads TriggerLog.last.
KZ_FIELDS(TriggerLog, last)
KZ_OPS(TriggerLog, note)

namespace kz {
namespace {

// A fire button (a trigger with a label on it) on the left, a plain wall on
// the right; each of the trigger's four events notes its name.
constexpr const char* kScene = R"({"objects": [
  {"id": "log", "name": "Log", "components": [{"type": "TriggerLog"}]},
  {"id": "ui", "name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"id": "fire", "name": "Fire", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [-300, 0], "sizeDelta": [200, 100]}},
      {"type": "Image"},
      {"type": "EventTrigger", "fields": {
        "onDown": [{"target": "#log", "operation": "note", "value": "down"}],
        "onUp": [{"target": "#log", "operation": "note", "value": "up"}],
        "onEnter": [{"target": "#log", "operation": "note", "value": "enter"}],
        "onExit": [{"target": "#log", "operation": "note", "value": "exit"}]}}],
     "children": [
      {"id": "label", "name": "Label", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [100, 50]}}, {"type": "Image"}]}]},
    {"id": "wall", "name": "Wall", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [300, 0], "sizeDelta": [200, 100]}},
      {"type": "Image"}]}]}]})";

// The touch acts use both the finger and the place, except Cancel, which needs only the finger.
// Mouse uses only the place. The button, hide and disable acts ignore both.
enum class Act {
    Down,
    Move,
    Up,
    Cancel,
    Mouse,
    MouseDown,
    MouseUp,
    RightDown,
    RightUp,
    Hide,
    Show,
    Disable,
    Enable
};
enum class At { Fire, Label, Wall, Nowhere };

// The defaults keep the table short: {Act::Down} alone means finger 0 going down on the button,
// beside its label.
struct Action {
    Act act;
    At at = At::Fire;
    int finger = 0;
};

// One row of the table. `fired` is the complete expected list, so a repeated, missing or misplaced
// note fails the row.
struct Sequence {
    const char* name;
    std::vector<Action> actions;
    std::vector<std::string> fired;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes. It has to stay in the namespace of Sequence.
void PrintTo(const Sequence& s, std::ostream* os) {
    *os << s.name;
}

// Holds the loaded scene and turns an Action into input. Its accessors look the components up on
// each call instead of keeping pointers.
class EventTriggers : public test::UiTest {
protected:
    void SetUp() override {
        load(kScene);
        step();
    }
    // The log is an object outside the UI tree, so its notes can still be read after the trigger's
    // object is hidden or destroyed.
    std::vector<std::string>& notes() { return get<TriggerLog>("Log")->notes; }
    EventTrigger* trigger() { return get<EventTrigger>("UI/Fire"); }

    // Screen points: the canvas is one pixel a unit from the screen's middle
    // (640, 360), and stays put when the trigger goes.
    static Vector2 point(At at) {
        // The button is centred on x 340 and 200 wide, so it spans 240 to 440, while its label
        // spans 290 to 390. That puts 410 on the button but off the label. The wall spans 840 to
        // 1040.
        switch (at) {
            case At::Fire:
                return {410, 360};  // Beside the label
            case At::Label:
                return {340, 360};
            case At::Wall:
                return {940, 360};
            // Leaves the switch for the return below it. Both rectangles end at y 410, so y 700 is
            // clear of them.
            case At::Nowhere:
                break;
        }
        return {640, 700};
    }

    // One frame for each action, so that every phase is seen.
    void play(const Action& a) {
        switch (a.act) {
            case Act::Down:
                input().touchDown(a.finger, point(a.at));
                break;
            case Act::Move:
                input().touchMove(a.finger, point(a.at));
                break;
            case Act::Up:
                input().touchUp(a.finger, point(a.at));
                break;
            case Act::Cancel:
                input().touchCancel(a.finger);
                break;
            case Act::Mouse:
                input().mouseMove(point(a.at));
                break;
            case Act::MouseDown:
            case Act::RightDown:
                // A button event carries no position. It acts where the last Mouse action left the
                // cursor, so a row must move the mouse first.
                input().mouseButtonDown(a.act == Act::MouseDown ? MouseButton::Left : MouseButton::Right);
                break;
            case Act::MouseUp:
            case Act::RightUp:
                input().mouseButtonUp(a.act == Act::MouseUp ? MouseButton::Left : MouseButton::Right);
                break;
            case Act::Hide:
            case Act::Show:
                // Show depends on the lookup finding the object while it is inactive.
                world().find("UI/Fire")->setActive(a.act == Act::Show);
                break;
            case Act::Disable:
            case Act::Enable:
                // This switches only the component. The object and its image stay active, unlike
                // with Hide.
                trigger()->setEnabled(a.act == Act::Enable);
                break;
        }
        step();
    }
};

class EventTriggerSequences : public EventTriggers, public ::testing::WithParamInterface<Sequence> {};

TEST_P(EventTriggerSequences, FireTheBoundCalls) {
    for (const Action& a : GetParam().actions) play(a);
    step(3);  // Nothing more comes of it later
    // The comparison comes after the three spare frames, so a late or repeated call would show up
    // as an extra note.
    EXPECT_EQ(notes(), GetParam().fired);
    // Whatever happened, nothing is left held once every pointer is gone.
    EXPECT_FALSE(trigger()->isPressed());
}

// A touch leaves when it is lifted, so lifting on the button gives "up" then "exit", while lifting
// on the wall gives "exit" first. Fingers are counted together: in
// TwoFingersMakeOnePressAndOneRelease the second press and the first lift add nothing, and only
// finger 1 going up on the wall brings "exit" and "up". A mouse keeps hovering after its button
// rises, so TheRightButtonPressesNothing ends with "enter" alone.
const Sequence kSequences[] = {
    {"PressAndLiftOnIt", {{Act::Down}, {Act::Up}}, {"enter", "down", "up", "exit"}},
    // A child without handlers of its own passes the press up to the trigger.
    {"PressOnItsLabel", {{Act::Down, At::Label}, {Act::Move}, {Act::Up}}, {"enter", "down", "up", "exit"}},
    {"LiftOutside",
     {{Act::Down}, {Act::Move, At::Wall}, {Act::Up, At::Wall}},
     {"enter", "down", "exit", "up"}},
    {"SlideOffAndBackBeforeLifting",
     {{Act::Down}, {Act::Move, At::Nowhere}, {Act::Move}, {Act::Up}},
     {"enter", "down", "exit", "enter", "up", "exit"}},
    {"ACancelledTouchLetsGo", {{Act::Down}, {Act::Cancel}}, {"enter", "down", "up", "exit"}},
    {"TwoFingersMakeOnePressAndOneRelease",
     {{Act::Down, At::Fire, 0}, {Act::Down, At::Fire, 1}, {Act::Up, At::Fire, 0}, {Act::Up, At::Wall, 1}},
     {"enter", "down", "exit", "up"}},
    {"TheSecondFingerOutlastsTheFirst",
     {{Act::Down, At::Fire, 0}, {Act::Down, At::Fire, 1}, {Act::Cancel, At::Fire, 1}, {Act::Up, At::Fire, 0}},
     {"enter", "down", "up", "exit"}},
    // A finger pressed elsewhere only passes over it.
    {"SlidingOnIsNoPress", {{Act::Down, At::Wall}, {Act::Move}, {Act::Up}}, {"enter", "exit"}},
    {"HidingWhileHeldLetsGo",
     {{Act::Down}, {Act::Hide}, {Act::Up}, {Act::Show}, {Act::Down}, {Act::Up}},
     {"enter", "down", "up", "exit", "enter", "down", "up", "exit"}},
    // The finger still down when it comes back is not counted again.
    {"DisablingWhileHeldLetsGo",
     {{Act::Down}, {Act::Disable}, {Act::Enable}, {Act::Move, At::Label}, {Act::Up}},
     {"enter", "down", "up", "exit"}},
    {"TheMouseEntersAndExitsAsItHovers",
     {{Act::Mouse}, {Act::Mouse, At::Label}, {Act::Mouse, At::Wall}, {Act::Mouse}},
     {"enter", "exit", "enter"}},
    {"TheLeftButtonPressesWhereTheMouseHovers",
     {{Act::Mouse}, {Act::MouseDown}, {Act::MouseUp}, {Act::Mouse, At::Nowhere}},
     {"enter", "down", "up", "exit"}},
    {"TheRightButtonPressesNothing", {{Act::Mouse}, {Act::RightDown}, {Act::RightUp}}, {"enter"}},
    // The window sends a free cursor's left button as finger 0 with the
    // mouse still hovering: one enter, one exit.
    {"TheMouseAndItsFingerTogether",
     {{Act::Mouse}, {Act::Down}, {Act::Up}, {Act::Mouse, At::Wall}},
     {"enter", "down", "up", "exit"}},
};

// The row's name becomes the end of the test's name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, EventTriggerSequences, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

// The listener deactivates the trigger from inside its own onDown, so the press has to be ended
// while it is still being reported.
TEST_F(EventTriggers, ACallThatHidesTheTriggerOnDownStillGetsItsUp) {
    trigger()->onDown.AddListener([this] { world().find("UI/Fire")->setActive(false); });
    play({Act::Down});
    // All four notes are there after a single frame, although the finger is still down.
    EXPECT_EQ(notes(), (std::vector<std::string>{"enter", "down", "up", "exit"}));
    play({Act::Up});
    // The real lift comes after the press was already ended, so it must not add a second "up".
    EXPECT_EQ(notes().size(), 4u);
}

// The same rule for an object that goes for good. From the destruction on, only the log may be
// used, since trigger() would look for a component that is gone.
TEST_F(EventTriggers, ADestroyedTriggerLetsGoOfItsFinger) {
    play({Act::Down});
    Destroy(world().find("UI/Fire"));
    step();
    EXPECT_EQ(notes(), (std::vector<std::string>{"enter", "down", "up", "exit"}));
    play({Act::Up});
    EXPECT_EQ(notes().size(), 4u);
}

// Kept apart from the fixture above so that no good scene is loaded before the faulty one.
class EventTriggerErrors : public test::UiTest {};

TEST_F(EventTriggerErrors, ABadCallNamesTheFileObjectAndField) {
    const std::string bad = R"({"objects": [
      {"id": "log", "name": "Log", "components": [{"type": "TriggerLog"}]},
      {"id": "ui", "name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"id": "fire", "name": "Fire", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "EventTrigger", "fields": {"onUp": [{"target": "#log", "operation": "nope"}]}}]}]}]})";
    const std::vector<std::string> errors = loadErrors(bad);
    // An assertion rather than an expectation, because the next lines index errors[0] and an empty
    // list must end the test here.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("fixture.json: object \"fire\""), std::string::npos) << errors[0];
    // The path gives the event, the position of the call within it and the part at fault, so the
    // faulty binding can be found in a long list.
    EXPECT_NE(errors[0].find("EventTrigger.onUp[0].target"), std::string::npos) << errors[0];
}

// The ten frames in the middle show that holding repeats nothing. Moving away then gives "exit"
// before the release gives "up", and the second press is ended by a cancel instead of a lift.
TEST_F(EventTriggers, SimScriptsHoldAndLetGoOfIt) {
    const SimScript script = SimScript::parse(R"(press "UI/Fire"
expect field "Log" TriggerLog.last "down"
frames 10
expect field "Log" TriggerLog.last "down"
move 300 0
expect field "Log" TriggerLog.last "exit"
release
expect field "Log" TriggerLog.last "up"
press "UI/Fire" 2
touch cancel 2
frames 1
expect field "Log" TriggerLog.last "exit"
)",
                                              "t.sim");
    ASSERT_TRUE(script.ok()) << script.formatErrors();
    LogCapture log;
    std::string failure;
    int expectations = 0;
    EXPECT_TRUE(playScript(sim(), script, log, failure, expectations)) << failure;
    // The script has five expect lines. The count proves that each was reached, which a plain
    // success would not.
    EXPECT_EQ(expectations, 5);
    // `last` shows only the newest note. The whole list also proves the second "enter" and the
    // "up" before the final "exit", which the script never looks at.
    EXPECT_EQ(notes(),
              (std::vector<std::string>{"enter", "down", "exit", "up", "enter", "down", "up", "exit"}));
}

}  // namespace
}  // namespace kz
