/*
 * Drives an on-screen stick, look zone and button with simulated fingers and checks what they
 * write into one shared player record. Each control has that record as its target, and the stick
 * also reports its changes through an event that the fixture collects. The tests cover scaling and
 * clamping, which finger owns which control, and letting go by lifting or by hiding. One test
 * bypasses the controls and writes the record through its named operations.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/player_input.h"
#include "platform/ui/floating_joystick.h"
#include "platform/ui/on_screen_button.h"
#include "platform/ui/touch_look_zone.h"
#include "tests/platform/ui/ui_fixture.h"

namespace kz {
namespace {

// A stick area on the left (its base 200 units wide), a look zone on the
// right and a jump button, all filling one player's record.
class OnScreenControls : public test::UiTest {
protected:
    // These point at components that live on the world's objects. SetUp fills them, and the
    // fixture doesn't own them.
    PlayerInput* record = nullptr;
    FloatingJoystick* stick = nullptr;
    TouchLookZone* look = nullptr;
    OnScreenButton* jump = nullptr;
    // Every value the stick's event has sent, in order, so a test can also prove that nothing was
    // sent.
    std::vector<Vector2> sent;

    void SetUp() override {
        record = world().createObject("Player").addComponent<PlayerInput>();
        GameObject& ui = canvas();
        // The area is centred on (300, 300) and covers 0 to 600 both ways, which leaves room for
        // the fingers that go beyond the base.
        GameObject& area = rect(ui, "Stick", {-340, -60}, {600, 600});
        stick = area.addComponent<FloatingJoystick>();
        GameObject& base = rect(area, "Base", {0, 0}, {200, 200}, false);
        stick->background = base.getComponent<RectTransform>();
        // The knob is a child of the base, so its anchoredPosition is its offset from the base's
        // centre and follows the base when that moves.
        stick->handle = rect(base, "Knob", {0, 0}, {60, 60}, false).getComponent<RectTransform>();
        stick->target = record;
        stick->onValueChanged.AddListener([this](Vector2 v) { sent.push_back(v); });
        look = rect(ui, "Look", {340, 0}, {600, 720}).addComponent<TouchLookZone>();
        look->target = record;
        // The button lies inside the look zone, around (1140, 110), and is created after it. The
        // button test relies on presses there reaching the button.
        jump = rect(ui, "Jump", {500, -250}, {120, 120}).addComponent<OnScreenButton>();
        jump->target = record;
        step();
    }
    // Computed on each call, because a floating stick moves its base.
    Vector2 baseCenter() const { return stick->background->screenRect().center(); }
};

TEST_F(OnScreenControls, TheStickReadsTheFingersOffsetInBaseHalfSizes) {
    // A floating base would jump under the finger and make each of these offsets zero.
    stick->floating = false;
    // Offsets within a length of 1 pass unchanged. Longer ones keep their direction and are cut to
    // 1: (1, 1) has length 1.414, which gives 0.7071 on each axis.
    const struct {
        Vector2 offset;  // In base half-sizes
        Vector2 value;
    } cases[] = {{{0.3f, 0.4f}, {0.3f, 0.4f}},
                 {{2.0f, 0.0f}, {1.0f, 0.0f}},
                 {{1.0f, 1.0f}, {0.7071f, 0.7071f}},
                 {{0.0f, -0.5f}, {0.0f, -0.5f}}};
    for (const auto& c : cases) {
        // The base is 200 wide, so one half-size is 100 pixels. An offset of 2 puts the finger at
        // x 500, off the base but still in the stick's area.
        const Vector2 at = baseCenter() + c.offset * 100.0f;
        press(0, at);
        EXPECT_NEAR(stick->value().x, c.value.x, 1e-3f);
        EXPECT_NEAR(stick->value().y, c.value.y, 1e-3f);
        EXPECT_NEAR(record->move.x, c.value.x, 1e-3f);
        EXPECT_NEAR(record->move.y, c.value.y, 1e-3f);
        // The knob stays on the base's circle.
        EXPECT_NEAR(stick->handle->anchoredPosition.x, c.value.x * 100.0f, 1e-2f);
        // Lifting frees the stick, so the next case starts with a new press by the same finger.
        lift(0, at);
    }
}

TEST_F(OnScreenControls, AFloatingStickMovesItsBaseUnderTheFingerAndBackOnRelease) {
    const Vector2 rest = baseCenter();
    const Vector2 at = rest + Vector2(150, 120);
    press(0, at);
    EXPECT_NEAR(baseCenter().x, at.x, 1e-3f);
    // The base is now centred under the finger, so touching down alone gives no movement.
    EXPECT_EQ(stick->value(), Vector2::zero());
    moveTo(0, at + Vector2(50, 0));  // Every movement counts: no drag threshold
    EXPECT_NEAR(record->move.x, 0.5f, 1e-4f);
    lift(0, at + Vector2(50, 0));
    EXPECT_EQ(record->move, Vector2::zero());
    EXPECT_NEAR(baseCenter().x, rest.x, 1e-3f);
    EXPECT_EQ(stick->handle->anchoredPosition, Vector2::zero());
    // Lifting sent (0, 0) once, and nothing follows until the next touch.
    step(5);
    // Two entries only: the press left the value at zero and so sent nothing, and the move of 50
    // out of 100 sent 0.5.
    EXPECT_EQ(sent, (std::vector<Vector2>{{0.5f, 0.0f}, {0.0f, 0.0f}}));
}

TEST_F(OnScreenControls, EachControlFollowsItsOwnFinger) {
    const Vector2 stickAt = centerOf(stick->gameObject());
    const Vector2 lookAt = centerOf(look->gameObject());
    press(0, stickAt);
    press(1, lookAt);
    press(2, stickAt + Vector2(-60, 0));  // A second finger on the stick is ignored
    // The three moves are queued before one step, so they reach the controls in the same frame.
    input().touchMove(0, stickAt + Vector2(0, 100));
    input().touchMove(1, lookAt + Vector2(12, -3));
    input().touchMove(2, stickAt + Vector2(-160, 0));
    step();
    // Finger 0 moved up by a full half-size, hence 1. Had the stick followed finger 2, x would be
    // negative.
    EXPECT_NEAR(record->move.y, 1.0f, 1e-4f);
    EXPECT_NEAR(record->move.x, 0.0f, 1e-4f);
    // Moving up the screen is a negative look.y (pitching up).
    EXPECT_EQ(record->look, Vector2(12, 3));
    step();  // Neither finger moves: the look stops, the stick holds
    EXPECT_EQ(record->look, Vector2::zero());
    EXPECT_NEAR(record->move.y, 1.0f, 1e-4f);
    lift(2, stickAt + Vector2(-160, 0));
    EXPECT_TRUE(stick->isPressed());
    // Lifting the ignored finger must not release the stick or change the finger it follows.
    EXPECT_EQ(stick->pointerId(), 0);
    lift(0, stickAt + Vector2(0, 100));
    EXPECT_EQ(record->move, Vector2::zero());
    EXPECT_TRUE(look->isPressed());
}

TEST_F(OnScreenControls, TheLookZoneScalesAndStopsOnRelease) {
    look->sensitivity = 0.5f;
    look->invertY = false;
    const Vector2 at = centerOf(look->gameObject());
    press(4, at);
    moveTo(4, at + Vector2(-20, 8));
    // Half of (-20, 8). With invertY off, the vertical sign stays that of the screen.
    EXPECT_EQ(record->look, Vector2(-10, 4));
    input().touchMove(4, at + Vector2(-40, 8));
    // The last move and the lift arrive together. The release has to win, or the record would keep
    // a look of (-10, 0) with no finger left to clear it.
    lift(4, at + Vector2(-40, 8));
    EXPECT_EQ(record->look, Vector2::zero());
}

TEST_F(OnScreenControls, ScriptsSetTheRecordThroughItsOperations) {
    PlayerInput::setLookSensitivity(2.0f);
    const Value point(Value::Array{Value(0.5), Value(-1)});
    std::string error;
    EXPECT_TRUE(sim().call("Player", "PlayerInput.MoveInput", point, error)) << error;
    EXPECT_TRUE(sim().call("Player", "PlayerInput.LookInput", point, error)) << error;
    EXPECT_TRUE(sim().call("Player", "PlayerInput.SprintInput", Value(true), error)) << error;
    EXPECT_EQ(record->move, Vector2(0.5f, -1.0f));
    // The sensitivity of 2 applies to the look alone: the same point is stored unchanged as the
    // move.
    EXPECT_EQ(record->look, Vector2(1.0f, -2.0f)) << "times the look sensitivity";
    EXPECT_TRUE(record->sprint);

    const Value three(Value::Array{Value(1), Value(2), Value(3)});
    EXPECT_FALSE(sim().call("Player", "PlayerInput.MoveInput", three, error));
    EXPECT_EQ(error, "PlayerInput.MoveInput takes Vector2, not [1,2,3]");
    EXPECT_FALSE(sim().call("Player", "PlayerInput.MoveInput", Value(1.0), error));
    // Still the first value: neither the three-element array nor the single number changed the
    // record.
    EXPECT_EQ(record->move, Vector2(0.5f, -1.0f));
}

TEST_F(OnScreenControls, TheButtonHoldsItsFlagWhileItsFingerIsDown) {
    jump->action = ButtonAction::Jump;
    const Vector2 at = centerOf(jump->gameObject());
    press(0, at);
    EXPECT_TRUE(record->jump);
    press(1, at);
    lift(1, at);  // Another finger's lift leaves it held
    EXPECT_TRUE(record->jump);
    lift(0, at);
    EXPECT_FALSE(record->jump);

    // The action chooses which flag of the record is held. It is changed here while no finger is
    // on the button.
    jump->action = ButtonAction::Sprint;
    press(0, at);
    EXPECT_TRUE(record->sprint);
    jump->gameObject().setActive(false);  // Hidden while held: let go
    // No frame runs between hiding and this check, so the flag has to fall within setActive
    // itself. The stick test below demands the same.
    EXPECT_FALSE(record->sprint);
}

TEST_F(OnScreenControls, HidingAHeldStickLetsGo) {
    press(0, centerOf(stick->gameObject()) + Vector2(0, 0));
    // 60 of 100 upwards gives the stick a value that hiding then has to clear.
    moveTo(0, centerOf(stick->gameObject()) + Vector2(0, 60));
    EXPECT_GT(record->move.y, 0.0f);
    stick->gameObject().setActive(false);
    EXPECT_EQ(record->move, Vector2::zero());
    EXPECT_FALSE(stick->isPressed());
}

}  // namespace
}  // namespace kz
