/*
 * Checks how touch and mouse input become pointer events on UI objects. A test builds overlapping
 * rectangles, queues input and steps the world; the event system picks the top graphic under the
 * pointer and climbs from it to the nearest object that handles the event. Small behaviours, each
 * handling a different set of events, append a line per call to one log owned by the fixture, so a
 * single comparison checks who was called and in what order. Touches keep their finger's number as
 * pointer id, while the mouse uses -1 for the left button and -2 for the right.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas_group.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/pointer_event.h"
#include "tests/platform/ui/ui_fixture.h"

namespace kz {
namespace {

// Writes every pointer event it gets as "Name down 0", "Name drag 1 (dx, dy)".
class Recorder : public Behaviour {
public:
    // Borrowed from the fixture and used without a null check, so it must be set before the first
    // event arrives; record() does that.
    std::vector<std::string>* log = nullptr;
    // When set, the press itself turns the threshold off for that pointer, so even a short move is
    // reported as a drag.
    bool clearDragThreshold = false;

    void onPointerDown(PointerEvent& e) override {
        write("down", e);
        if (clearDragThreshold) e.useDragThreshold = false;
    }
    void onPointerUp(PointerEvent& e) override { write("up", e); }
    void onDrag(PointerEvent& e) override {
        // The casts drop any fraction, which keeps the expected strings to whole numbers such as
        // "(40, 0)".
        write("drag", e,
              " (" + std::to_string(static_cast<int>(e.delta.x)) + ", " +
                  std::to_string(static_cast<int>(e.delta.y)) + ")");
    }
    void onPointerClick(PointerEvent& e) override { write("click", e); }

private:
    void write(const char* what, const PointerEvent& e, const std::string& more = "") {
        log->push_back(gameObject().name + " " + what + " " + std::to_string(e.pointerId) + more);
    }
};

// Only drags: a list that scrolls.
class DragOnly : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void onDrag(PointerEvent& e) override {
        log->push_back(gameObject().name + " drag " + std::to_string(e.pointerId));
    }
};

// A button: presses and clicks, no drags.
class Pressable : public Behaviour {
public:
    // Having no onDrag is the point of this class: a drag that starts on it has to be taken by an
    // ancestor, which is how the list test below sets press and drag apart.
    std::vector<std::string>* log = nullptr;
    void onPointerDown(PointerEvent&) override { log->push_back(gameObject().name + " down"); }
    void onPointerUp(PointerEvent&) override { log->push_back(gameObject().name + " up"); }
    void onPointerClick(PointerEvent&) override { log->push_back(gameObject().name + " click"); }
};

// Only clicks.
class ClickOnly : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void onPointerClick(PointerEvent&) override { log->push_back(gameObject().name + " click"); }
};

// Only enters and exits: a hover highlight.
class Hover : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void onPointerEnter(PointerEvent& e) override { write("enter", e); }
    void onPointerExit(PointerEvent& e) override { write("exit", e); }

private:
    void write(const char* what, const PointerEvent& e) {
        log->push_back(gameObject().name + " " + what + " " + std::to_string(e.pointerId));
    }
};

// A service a click handler starts, while the world runs the input step.
class LateService : public WorldSystem {
public:
    // Registers itself on construction and leaves on destruction, so the world must outlive it.
    explicit LateService(World& world) : world_(world) { world_.addSystem(*this, 150); }
    ~LateService() override { world_.removeSystem(*this); }
    void input() override { ++inputs; }
    int inputs = 0;

private:
    World& world_;
};

class StartsAService : public Behaviour {
public:
    // The first request creates the service, whose constructor adds a system to the world while
    // the world is still going through its systems.
    void onPointerClick(PointerEvent&) override { gameObject().world().service<LateService>(); }
};

class EventRouting : public test::UiTest {
protected:
    // Shared by all behaviours of a test, so the order of calls between different objects is kept
    // too.
    std::vector<std::string> log;

    // Returns the recorder so that a test can change it further, for instance to clear the drag
    // threshold or disable it.
    Recorder& record(GameObject& go) {
        auto* r = go.addComponent<Recorder>();
        r->log = &log;
        return *r;
    }
    // Screen point of a canvas point (the test canvas is a pixel per unit from the middle).
    static Vector2 at(float x, float y) { return {640.0f + x, 360.0f + y}; }
};

TEST_F(EventRouting, PressGoesToTheTopMostGraphicAndItsNearestHandler) {
    GameObject& ui = canvas();
    GameObject& back = rect(ui, "Back", {0, 0}, {400, 400});
    GameObject& button = rect(ui, "Button", {0, 0}, {100, 100});
    GameObject& label = rect(button, "Label", {0, 0}, {50, 50});  // A graphic without handlers of its own
    record(back);
    record(button);
    step();
    // The middle hits Label, which has no handlers, so its parent Button gets the events. Back
    // lies underneath but is no ancestor of Label, so it hears nothing. The second tap, at 150, is
    // beyond Button's half width of 50 but within Back's 200.
    tap(at(0, 0));
    tap(at(150, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"Button down 0", "Button up 0", "Button click 0", "Back down 0",
                                             "Back up 0", "Back click 0"}));
    // The raycast reports the graphic that was hit, not the object that handles the event.
    EXPECT_TRUE(world().service<EventSystem>().Raycast(at(0, 0)).gameObject == &label);
}

TEST_F(EventRouting, ThingsThatLetThePointerThrough) {
    struct Case {
        const char* name;
        void (*change)(GameObject& cover);
    };
    const Case cases[] = {
        {"not a raycast target", [](GameObject& c) { c.getComponent<Image>()->raycastTarget = false; }},
        {"graphic disabled", [](GameObject& c) { c.getComponent<Image>()->setEnabled(false); }},
        {"hidden", [](GameObject& c) { c.setActive(false); }},
        {"group lets it through",
         [](GameObject& c) { c.addComponent<CanvasGroup>()->blocksRaycasts = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        GameObject& ui = canvas(c.name);
        record(rect(ui, "Under", {0, 0}, {100, 100}));
        GameObject& cover = rect(ui, "Cover", {0, 0}, {100, 100});
        // Cover records as well, so if it still caught the pointer, its name would show up in the
        // log.
        record(cover);
        c.change(cover);
        step();
        tap(at(0, 0));
        EXPECT_EQ(log, (std::vector<std::string>{"Under down 0", "Under up 0", "Under click 0"}));
        // Removed at once, or this case's canvas would still lie under the pointer in the next
        // one.
        world().destroyImmediate(ui);
    }
}

// Panel's group lets the pointer through for everything below it. Inner's own group cuts itself
// off from that and blocks again, so Inner gets the press and not Under.
TEST_F(EventRouting, AGroupThatIgnoresItsParentsBlocksAgain) {
    GameObject& ui = canvas();
    record(rect(ui, "Under", {0, 0}, {100, 100}));
    GameObject& panel = rect(ui, "Panel", {0, 0}, {100, 100}, false);
    panel.addComponent<CanvasGroup>()->blocksRaycasts = false;
    GameObject& inner = rect(panel, "Inner", {0, 0}, {100, 100});
    inner.addComponent<CanvasGroup>()->ignoreParentGroups = true;
    record(inner);
    step();
    tap(at(0, 0));
    EXPECT_EQ(log.front(), "Inner down 0");
}

TEST_F(EventRouting, CanvasesStackBySortingOrderThenHierarchy) {
    GameObject& high = canvas("High", 5);
    GameObject& low = canvas("Low", 0);
    GameObject& lowLater = canvas("LowLater", 0);
    record(rect(high, "OnHigh", {0, 0}, {100, 100}));
    record(rect(low, "OnLow", {0, 0}, {300, 300}));
    record(rect(lowLater, "OnLowLater", {100, 0}, {100, 100}));
    step();
    tap(at(0, 0));     // Only High and Low here: High wins on sortingOrder
    tap(at(100, 0));   // Low and LowLater: the later one in the hierarchy
    tap(at(-120, 0));  // Low alone
    // Each tap writes three lines, down, up and click, so entries 0, 3 and 6 are the presses of
    // the three taps. High was created first, so only its sorting order of 5 can put it on top.
    EXPECT_EQ(log[0], "OnHigh down 0");
    EXPECT_EQ(log[3], "OnLowLater down 0");
    EXPECT_EQ(log[6], "OnLow down 0");
}

// Each delta is the way since the last move: -100 to -60 gives 40, and -60 to 100 gives 160. The
// lift is over nothing, so Stick gets its up but no click.
TEST_F(EventRouting, ADragKeepsGoingToTheWidgetThatGotThePress) {
    GameObject& ui = canvas();
    Recorder& stick = record(rect(ui, "Stick", {-100, 0}, {100, 100}));
    stick.clearDragThreshold = true;
    record(rect(ui, "Other", {100, 0}, {100, 100}));
    step();
    press(0, at(-100, 0));
    moveTo(0, at(-60, 0));
    moveTo(0, at(100, 0));   // Now over Other
    moveTo(0, at(300, 50));  // Over nothing
    lift(0, at(300, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"Stick down 0", "Stick drag 0 (40, 0)", "Stick drag 0 (160, 0)",
                                             "Stick drag 0 (200, 50)", "Stick up 0"}));
}

TEST_F(EventRouting, TwoFingersOnTwoWidgetsStayApart) {
    GameObject& ui = canvas();
    record(rect(ui, "Left", {-200, 0}, {100, 100})).clearDragThreshold = true;
    record(rect(ui, "Right", {200, 0}, {100, 100})).clearDragThreshold = true;
    step();
    press(3, at(-200, 0));
    press(7, at(200, 0));
    // Both moves are queued before one step, so a single frame has to keep the two fingers apart.
    input().touchMove(3, at(-190, 0));
    input().touchMove(7, at(200, -20));
    step();
    lift(7, at(200, -20));  // Lifting one finger leaves the other pressed
    moveTo(3, at(-180, 0));
    lift(3, at(-180, 0));
    // Both widgets are clicked although they were dragged: press and drag went to the same object,
    // and the lift was still over it, at 20 units from the middle with a half size of 50.
    EXPECT_EQ(log, (std::vector<std::string>{"Left down 3", "Right down 7", "Left drag 3 (10, 0)",
                                             "Right drag 7 (0, -20)", "Right up 7", "Right click 7",
                                             "Left drag 3 (10, 0)", "Left up 3", "Left click 3"}));
}

TEST_F(EventRouting, AClickNeedsTheReleaseOverWhatWasPressed) {
    GameObject& ui = canvas();
    auto* a = rect(ui, "A", {-100, 0}, {100, 100}).addComponent<ClickOnly>();
    auto* b = rect(ui, "B", {100, 0}, {100, 100}).addComponent<ClickOnly>();
    a->log = b->log = &log;
    step();
    press(0, at(-100, 0));
    lift(0, at(100, 0));  // Released over B: no click at all
    // Shows that B does click when pressed and released in place, so the missing click above is
    // down to the release alone.
    tap(at(100, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"B click"}));
}

// The finger is over the button when it is cancelled, where a normal lift would click. A cancel
// must still send the up, or the button would stay pressed.
TEST_F(EventRouting, ATouchCancelledOverTheButtonItPressedNeverClicks) {
    GameObject& ui = canvas();
    record(rect(ui, "Button", {0, 0}, {100, 100}));
    step();
    press(0, at(0, 0));
    input().touchCancel(0);
    step();
    // Cancelled while moving: the lift and the move come in the same frame.
    press(1, at(0, 0));
    input().touchMove(1, at(5, 0));
    input().touchCancel(1);
    step();
    EXPECT_EQ(log,
              (std::vector<std::string>{"Button down 0", "Button up 0", "Button down 1", "Button up 1"}));
}

// Item handles no drags, so once the move passes the threshold the drag goes to List, and Item
// first gets its up. The lift at 30 is still inside Item, whose half height is 50, so only the
// lost press explains the missing click.
TEST_F(EventRouting, ADragTakenByAnotherObjectThanThePressEndsThePressWithoutAClick) {
    GameObject& ui = canvas();
    GameObject& list = rect(ui, "List", {0, 0}, {400, 400});
    list.addComponent<DragOnly>()->log = &log;
    rect(list, "Item", {0, 0}, {100, 100}).addComponent<Pressable>()->log = &log;
    step();
    press(0, at(0, 0));
    moveTo(0, at(0, 5));  // Under the threshold: nothing yet
    moveTo(0, at(0, 30));
    lift(0, at(0, 30));
    EXPECT_EQ(log, (std::vector<std::string>{"Item down", "Item up", "List drag 0"}));
}

TEST_F(EventRouting, TheMouseIsAPointerOfItsOwn) {
    GameObject& ui = canvas();
    record(rect(ui, "Button", {0, 0}, {100, 100}));
    step();
    input().mouseMove(at(0, 0));
    step();
    input().mouseButtonDown(MouseButton::Left);
    step();
    input().mouseButtonUp(MouseButton::Left);
    step();
    input().mouseButtonDown(MouseButton::Right);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"Button down -1", "Button up -1", "Button click -1",
                                             "Button down -2"}));
    // The mouse has not moved since, so Button is still the hovered object after both buttons were
    // used.
    EXPECT_TRUE(world().service<EventSystem>().hovered() == world().find("Canvas/Button"));
}

TEST_F(EventRouting, AHandlerMayStartAServiceMidFrame) {
    GameObject& ui = canvas();
    rect(ui, "Button", {0, 0}, {100, 100}).addComponent<StartsAService>();
    step();
    tap(at(0, 0));
    // Asks with findService, since service() would start the missing service itself and hide a
    // failure.
    ASSERT_TRUE(world().findService<LateService>());
    EXPECT_EQ(world().findService<LateService>()->inputs, 0);  // It joins from the next frame
    step();
    EXPECT_EQ(world().findService<LateService>()->inputs, 1);
}

// Button is a child of Back here, and its graphic is still hit. Only its recorder is disabled, so
// the search for a handler goes on to the parent.
TEST_F(EventRouting, HandlersOnDisabledComponentsAreSkipped) {
    GameObject& ui = canvas();
    GameObject& back = rect(ui, "Back", {0, 0}, {400, 400});
    GameObject& button = rect(back, "Button", {0, 0}, {100, 100});
    record(back);
    record(button).setEnabled(false);
    step();
    tap(at(0, 0));
    EXPECT_EQ(log.front(), "Back down 0");
}

// The lift comes where a living button would get both up and click, so a log that ends after the
// press shows that neither was sent.
TEST_F(EventRouting, ObjectsDestroyedMidPressGetNothingMore) {
    GameObject& ui = canvas();
    GameObject& button = rect(ui, "Button", {0, 0}, {100, 100});
    record(button);
    step();
    press(0, at(0, 0));
    Destroy(&button);
    step();
    lift(0, at(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"Button down 0"}));
}

// Only the nearest handler counts as entered: moving from Panel to its child Inner exits Panel. At
// 150 the pointer is outside Inner's half width of 50 but inside Panel's 200, and at 300 it is
// outside both. The finger's lift exits Inner for pointer 3 alone; the mouse's exit comes only
// with its own move.
TEST_F(EventRouting, EnterAndExitGoToTheNearestHandlerForEachPointer) {
    GameObject& ui = canvas();
    GameObject& panel = rect(ui, "Panel", {0, 0}, {400, 400});
    GameObject& inner = rect(panel, "Inner", {0, 0}, {100, 100});
    rect(inner, "Label", {0, 0}, {50, 50});  // Passes the pointer up to Inner
    panel.addComponent<Hover>()->log = &log;
    inner.addComponent<Hover>()->log = &log;
    step();
    input().mouseMove(at(150, 0));
    step();
    input().mouseMove(at(0, 0));
    step();
    // A finger is a pointer of its own: it enters on its press, follows its
    // moves and exits on its lift, while the mouse stays where it is.
    press(3, at(150, 0));
    moveTo(3, at(10, 0));
    lift(3, at(10, 0));
    input().mouseMove(at(300, 0));
    step();
    EXPECT_EQ(log,
              (std::vector<std::string>{"Panel enter -1", "Panel exit -1", "Inner enter -1", "Panel enter 3",
                                        "Panel exit 3", "Inner enter 3", "Inner exit 3", "Inner exit -1"}));
}

TEST_F(EventRouting, AListThatTakesTheDragEndsAHeldTrigger) {
    GameObject& ui = canvas();
    GameObject& list = rect(ui, "List", {0, 0}, {400, 400});
    list.addComponent<DragOnly>()->log = &log;
    auto* trigger = rect(list, "Fire", {0, 0}, {100, 100}).addComponent<EventTrigger>();
    trigger->onDown.AddListener([this] { log.push_back("Fire down"); });
    trigger->onUp.AddListener([this] { log.push_back("Fire up"); });
    step();
    press(0, at(0, 0));
    moveTo(0, at(0, 30));
    // Checked before the lift: the trigger must let go as soon as the list takes the drag, not
    // when the finger leaves the screen. The lift then adds no second "Fire up".
    EXPECT_FALSE(trigger->isPressed());
    lift(0, at(0, 30));
    EXPECT_EQ(log, (std::vector<std::string>{"Fire down", "Fire up", "List drag 0"}));
}

}  // namespace
}  // namespace kz
