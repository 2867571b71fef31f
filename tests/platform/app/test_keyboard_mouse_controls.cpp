/*
 * Drives KeyboardMouseControls with raw input and checks what it writes to the PlayerInput record
 * beside it, along with the cursor lock it manages. The fixture puts both components on one object
 * and steps once; after that a test queues events, steps and reads the record. Mouse movement
 * turns the view depending on the lock, on what the UI has under the pointer and on the time
 * scale, so the tests swap the UI's answer through the uiAt hook. The remaining tests cover
 * capturing and freeing the pointer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "platform/app/cursor.h"
#include "platform/app/input_system.h"
#include "platform/app/keyboard_mouse_controls.h"
#include "platform/app/player_input.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/sim/sim_world.h"

namespace kz {
namespace {

class KeyboardMouse : public ::testing::Test {
protected:
    SimWorld sim{SimWorld::Options{}};
    InputSystem& in = sim.world().service<InputSystem>();
    PlayerInput* record = nullptr;
    KeyboardMouseControls* controls = nullptr;

    void SetUp() override {
        GameObject& player = sim.world().createObject("Player");
        record = player.addComponent<PlayerInput>();
        controls = player.addComponent<KeyboardMouseControls>();
        sim.step();
    }
};

TEST_F(KeyboardMouse, KeysMoveTheRecordAndDiagonalsAreNoFaster) {
    EXPECT_TRUE(controls->target == record);  // The record on its own object
    in.keyDown(KeyCode::W);
    sim.step();
    EXPECT_EQ(record->move, Vector2(0, 1));
    in.keyDown(KeyCode::D);
    sim.step();
    EXPECT_NEAR(record->move.magnitude(), 1.0f, 1e-5f);
    // W and D together give (1, 1), which is cut to length 1: 1 / sqrt(2) = 0.7071 on each axis.
    EXPECT_NEAR(record->move.x, 0.7071f, 1e-4f);
    in.keyUp(KeyCode::W);
    in.keyUp(KeyCode::D);
    sim.step();
    EXPECT_EQ(record->move, Vector2::zero());
}

// The controls share the record with other writers. If they wrote zeros on idle frames, they would
// wipe out the touch controls' values here.
TEST_F(KeyboardMouse, IdleKeysAndMouseLeaveWhatTouchControlsWrote) {
    record->MoveInput({0.3f, 0.2f});
    record->LookInput({5, 5});
    sim.step(3);
    EXPECT_EQ(record->move, Vector2(0.3f, 0.2f));
    EXPECT_EQ(record->look, Vector2(5, 5));
}

TEST_F(KeyboardMouse, TheMouseLooksForOneFrameAtATime) {
    Cursor::setLockState(CursorLockMode::Locked);
    in.mouseMove({10, 20});
    sim.step();
    // Ten units across times 0.1 give 1; twenty up give 2 with the sign turned.
    EXPECT_NEAR(record->look.x, 1.0f, 1e-5f);
    EXPECT_NEAR(record->look.y, -2.0f, 1e-5f);  // Up the screen pitches up
    sim.step();
    EXPECT_EQ(record->look, Vector2::zero());
    // With this flag off, mouse movement no longer reaches look even though the pointer is still
    // locked.
    record->cursorInputForLook = false;
    in.mouseMoveBy({30, 0});
    sim.step();
    EXPECT_EQ(record->look, Vector2::zero());
}

TEST_F(KeyboardMouse, TheLookSensitivityScalesTheMouseAndRefusesNonsense) {
    LogCapture log;
    // The setting multiplies the usual look of (1, -2) for this movement, giving (2.5, -5).
    PlayerInput::setLookSensitivity(2.5f);
    Cursor::setLockState(CursorLockMode::Locked);
    in.mouseMove({10, 20});
    sim.step();
    EXPECT_NEAR(record->look.x, 2.5f, 1e-5f);
    EXPECT_NEAR(record->look.y, -5.0f, 1e-5f);
    // NaN compares false with any number, so a plain range check could let it through; it is
    // refused and the earlier value stays.
    PlayerInput::setLookSensitivity(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(PlayerInput::lookSensitivity(), 2.5f) << "not a number is refused";
    EXPECT_TRUE(log.contains("look sensitivity is not a number"));
    // Numbers out of range are clamped to the nearest limit, not refused.
    PlayerInput::setLookSensitivity(1000.0f);
    EXPECT_FLOAT_EQ(PlayerInput::lookSensitivity(), PlayerInput::kMaxLookSensitivity);
    PlayerInput::setLookSensitivity(0.0f);
    EXPECT_FLOAT_EQ(PlayerInput::lookSensitivity(), PlayerInput::kMinLookSensitivity) << "the view never freezes";
}

TEST_F(KeyboardMouse, SpaceJumpsAndShiftSprintsWhileHeld) {
    in.keyDown(KeyCode::Space);
    in.keyDown(KeyCode::LeftShift);
    sim.step();
    EXPECT_TRUE(record->jump);
    EXPECT_TRUE(record->sprint);
    // jump is set when the key goes down, while sprint follows its key for as long as it is held.
    record->JumpInput(false);  // A controller clears it in the air
    sim.step();
    EXPECT_FALSE(record->jump);  // Holding the key does not set it again
    in.keyUp(KeyCode::LeftShift);
    sim.step();
    EXPECT_FALSE(record->sprint);
}

// How the mouse is being used, and whether its movement turns the view.
struct MouseLookCase {
    const char* name;
    bool locked;
    bool button;               // the left button is held, pressed where the UI shows `underPress`
    PointerTarget underPress;  // what the UI has under the pointer when the button goes down
    PointerTarget underNow;    // and while the mouse moves
    float timeScale;
    // Expected result: whether the move made at the end gives any sideways look.
    bool looks;
};

class MouseLook : public KeyboardMouse, public ::testing::WithParamInterface<MouseLookCase> {
protected:
    PointerTarget under = PointerTarget::Nothing;

    void SetUp() override {
        KeyboardMouse::SetUp();
        // The hook captures this and reads under at each call, so a test changes the UI by
        // assigning the field.
        in.uiAt = [this](Vector2) { return under; };
    }
};

TEST_P(MouseLook, TurnsOnlyWhenLockedOrDraggedOffTheWidgetsAndNeverWhilePaused) {
    const MouseLookCase& c = GetParam();
    if (c.locked) Cursor::setLockState(CursorLockMode::Locked);
    // Brings the pointer to a known place first, so the later move is a clean 30 units and this
    // one is not measured.
    in.mouseMove({100, 100});
    sim.step();
    // The press and the move take separate steps, so the UI can give a different answer for each.
    under = c.underPress;
    if (c.button) in.mouseButtonDown(MouseButton::Left);
    sim.step();
    under = c.underNow;
    Time::setTimeScale(c.timeScale);
    // Clears the look left by the setup steps, so the check below sees just the last move.
    record->LookInput({});
    in.mouseMove({130, 100});
    sim.step();
    EXPECT_EQ(record->look.x != 0.0f, c.looks) << record->look.x;
}

// While locked, what is under the pointer during the move decides: a widget stops the look, a look
// zone does not. While dragging, the press must also have started on nothing. A time scale of 0
// stops both.
INSTANTIATE_TEST_SUITE_P(
    Cases, MouseLook,
    ::testing::Values(
        MouseLookCase{"JustMoving", false, false, PointerTarget::Nothing, PointerTarget::Nothing, 1, false},
        MouseLookCase{"Locked", true, false, PointerTarget::Nothing, PointerTarget::Nothing, 1, true},
        MouseLookCase{"LockedOverALookZone", true, false, PointerTarget::Nothing, PointerTarget::LookSurface,
                      1, true},
        MouseLookCase{"LockedUnderAPanel", true, false, PointerTarget::Nothing, PointerTarget::Widget, 1,
                      false},
        MouseLookCase{"LockedAndPaused", true, false, PointerTarget::Nothing, PointerTarget::Nothing, 0,
                      false},
        MouseLookCase{"DraggedOffTheWidgets", false, true, PointerTarget::Nothing, PointerTarget::Nothing, 1,
                      true},
        MouseLookCase{"DraggedOnIntoALookZone", false, true, PointerTarget::Nothing,
                      PointerTarget::LookSurface, 1, true},
        // The look zone turns the view itself from a press of its own.
        MouseLookCase{"PressedInALookZone", false, true, PointerTarget::LookSurface, PointerTarget::Nothing,
                      1, false},
        MouseLookCase{"PressedOnAButton", false, true, PointerTarget::Widget, PointerTarget::Nothing, 1,
                      false},
        MouseLookCase{"APanelOpensMidDrag", false, true, PointerTarget::Nothing, PointerTarget::Widget, 1,
                      false},
        MouseLookCase{"DraggedWhilePaused", false, true, PointerTarget::Nothing, PointerTarget::Nothing, 0,
                      false}),
    [](const ::testing::TestParamInfo<MouseLookCase>& info) { return std::string(info.param.name); });

// First-person scenes capture the pointer with a click on the view (a look zone
// or nothing), and Escape frees it again.
TEST_F(KeyboardMouse, AClickOnTheViewCapturesThePointerWithoutTurningAndEscapeFreesIt) {
    PointerTarget under = PointerTarget::Widget;
    in.uiAt = [&under](Vector2) { return under; };
    controls->lockOnClick = true;
    in.mouseButtonDown(MouseButton::Left);  // A click on a button is the button's
    sim.step();
    EXPECT_EQ(in.cursorLockState, CursorLockMode::None);
    in.mouseButtonUp(MouseButton::Left);
    // The step takes the release in, so the next press counts as a new click.
    sim.step();

    under = PointerTarget::LookSurface;
    // The pointer moved across the screen to the click, in the click's frame.
    in.mouseMove({640, 360});
    in.mouseButtonDown(MouseButton::Left);
    sim.step();
    EXPECT_EQ(in.cursorLockState, CursorLockMode::Locked);
    EXPECT_EQ(record->look, Vector2::zero()) << "the way to the click is no look";
    // With the button up, the turn that follows must come from the lock, not from a drag.
    in.mouseButtonUp(MouseButton::Left);
    sim.step();
    in.mouseMoveBy({20, 0});
    sim.step();
    EXPECT_NEAR(record->look.x, 2.0f, 1e-5f);

    in.keyDown(KeyCode::Escape);
    sim.step();
    EXPECT_EQ(in.cursorLockState, CursorLockMode::None);
    in.keyUp(KeyCode::Escape);
    in.mouseMove({700, 360});
    sim.step();
    EXPECT_EQ(record->look, Vector2::zero());
}

TEST_F(KeyboardMouse, ALookStoppedByAPauseIsClearedAndTheGamepadWaitsToo) {
    Cursor::setLockState(CursorLockMode::Locked);
    in.mouseMoveBy({30, 0});
    sim.step();
    EXPECT_NE(record->look.x, 0.0f);
    Time::setTimeScale(0.0f);
    in.mouseMoveBy({30, 0});
    // The stick is a held value, not a queued event: it is set once and still turns the view after
    // the pause ends.
    in.gamepadLook = {1, 0};
    sim.step();
    EXPECT_EQ(record->look, Vector2::zero());  // Not left turning from the last frame
    Time::setTimeScale(1.0f);
    sim.step();
    EXPECT_GT(record->look.x, 0.0f);
}

// First-person scenes lock the pointer with a click on the world and free it with Escape or a pause.
struct LockCase {
    const char* name;
    PointerTarget under;  // what the UI has under the click
    bool locks;
};

class PointerLock : public KeyboardMouse, public ::testing::WithParamInterface<LockCase> {};

TEST_P(PointerLock, AClickOnTheWorldOrALookAreaLocksAndAClickOnAWidgetDoesNot) {
    controls->lockOnClick = true;
    in.uiAt = [](Vector2) { return GetParam().under; };
    in.mouseButtonDown(MouseButton::Left);
    sim.step();
    EXPECT_EQ(Cursor::lockState() == CursorLockMode::Locked, GetParam().locks);
    // Locking also hides the pointer, so the two are checked as opposites.
    EXPECT_EQ(Cursor::visible(), !GetParam().locks);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointerLock,
                         ::testing::Values(LockCase{"World", PointerTarget::Nothing, true},
                                           LockCase{"LookArea", PointerTarget::LookSurface, true},
                                           LockCase{"Widget", PointerTarget::Widget, false}),
                         [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

TEST_F(KeyboardMouse, EscapeOrAPauseFreesALockedPointerAndOnlyLockOnClickLocks) {
    in.mouseButtonDown(MouseButton::Left);
    sim.step();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None) << "lockOnClick is off by default";
    in.mouseButtonUp(MouseButton::Left);
    sim.step();
    controls->lockOnClick = true;
    for (bool byPause : {false, true}) {
        in.mouseButtonDown(MouseButton::Left);
        sim.step();
        // Queued here and taken by the step that also handles the Escape or the pause, which
        // leaves the button up for the next pass's click.
        in.mouseButtonUp(MouseButton::Left);
        ASSERT_EQ(Cursor::lockState(), CursorLockMode::Locked);
        if (byPause)
            Time::setTimeScale(0.0f);
        else
            in.keyDown(KeyCode::Escape);
        sim.step();
        EXPECT_EQ(Cursor::lockState(), CursorLockMode::None) << byPause;
        EXPECT_TRUE(Cursor::visible());
        in.keyUp(KeyCode::Escape);
        Time::setTimeScale(1.0f);
        // Lets the key release and the restored time scale take effect before the next click.
        sim.step();
    }
}

TEST_F(KeyboardMouse, LookingTellsWhetherThisFramesMouseOrPadTurnedTheView) {
    EXPECT_FALSE(controls->looking());
    Cursor::setLockState(CursorLockMode::Locked);
    in.mouseMoveBy({5, 0});
    sim.step();
    EXPECT_TRUE(controls->looking());
    // No new movement in this frame, so the answer falls back to false although the pointer is
    // still locked.
    sim.step();
    EXPECT_FALSE(controls->looking());
    in.gamepadLook = {0, 1};
    // Vertical movement of the stick alone is enough.
    sim.step();
    EXPECT_TRUE(controls->looking());
}

}  // namespace
}  // namespace kz
