/*
 * Drives on-screen look controls with simulated fingers and keys and checks what they hand to the
 * player and the camera. Tests press, move and lift fingers by id, so several can be down at once,
 * and the components turn pixel movement into look values, stick output, rotation or pressed
 * flags. Canvas positions are measured from the middle of the 1280 x 720 screen, while finger
 * positions start at a corner. Each fixture sets its references and then steps a frame, so the
 * components have started before the first finger lands.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/player_input.h"
#include "platform/app/screen.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "player/camera_controller.h"
#include "player/camera_controller_panel.h"
#include "player/camera_position.h"
#include "player/hide_show_buttons.h"
#include "player/rotate_running.h"
#include "player/touch_field.h"
#include "player/ui_virtual_joystick_look.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

using kz::Vector2;

// The touch-look field over the whole 1280 x 720 screen, writing the record of a player.
class TouchLook : public kz::test::UiTest {
protected:
    TouchLook() {
        kz::GameObject& root = canvas();
        record = world().createObject("Player").addComponent<kz::PlayerInput>();
        field = rect(root, "Look", {0.0f, 0.0f}, {1280.0f, 720.0f}).addComponent<TouchField>();
        // The field writes its look into this record, so it is connected before the first frame.
        field->cont = record;
        step();
    }
    kz::PlayerInput* record = nullptr;
    TouchField* field = nullptr;
};

TEST_F(TouchLook, APressedFingerWritesItsMovementAndTheLookClearsOnRelease) {
    press(0, {600.0f, 300.0f});
    EXPECT_TRUE(field->pressed);
    moveTo(0, {620.0f, 310.0f});
    // The offset is the new position minus the last one: 620 - 600 and 310 - 300. The extra
    // parentheses stop the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(field->touchOffset, (Vector2{20.0f, 10.0f}));
    EXPECT_EQ(record->look, (Vector2{20.0f, 10.0f}));
    lift(0, {620.0f, 310.0f});
    EXPECT_FALSE(field->pressed);
    EXPECT_EQ(record->look, Vector2::zero()) << "no jolt on the next press";
}

TEST_F(TouchLook, TheFingerIsFollowedByIdWhenAnEarlierFingerLifts) {
    // A button above the field takes the first finger, so the field's finger is second in the touch list.
    rect(canvas("Buttons", 1), "Button", {-500.0f, -250.0f}, {100.0f, 100.0f});
    step();
    // The button's centre is (640 - 500, 360 - 250) = (140, 110) on the screen, so finger 2 lands
    // on it and never reaches the field.
    press(2, {140.0f, 110.0f});
    press(7, {640.0f, 360.0f});
    ASSERT_TRUE(field->pressed);
    EXPECT_EQ(field->pointerId, 7);
    lift(2, {140.0f, 110.0f});
    moveTo(7, {650.0f, 360.0f});
    EXPECT_EQ(field->touchOffset, (Vector2{10.0f, 0.0f})) << "finger 7 moved up the list; it is found by id";
}

TEST_F(TouchLook, TheLookIsWrittenOnlyEveryTimerSmoothSeconds) {
    field->timerSmooth = 0.05f;  // three frames at 60 a second
    press(0, {600.0f, 300.0f});
    // Clearing the record here and after each move means that any look found later was written in
    // that very frame.
    record->LookInput({});
    int writes = 0;
    for (int i = 0; i < 6; ++i) {
        moveTo(0, {601.0f + static_cast<float>(i), 300.0f});
        if (record->look != Vector2::zero()) ++writes;
        record->LookInput({});
    }
    // Six moves at one write per three frames. Each move covers a pixel, so a write can't hide
    // behind a zero value.
    EXPECT_EQ(writes, 2);
}

// The look stick: a 200 x 200 area in the lower right, its knob inside.
class LookStick : public kz::test::UiTest {
protected:
    LookStick() {
        kz::GameObject& root = canvas();
        look = rect(root, "Look", {0.0f, 0.0f}, {1280.0f, 720.0f}).addComponent<TouchField>();
        area = &rect(root, "Stick", {400.0f, -200.0f}, {200.0f, 200.0f});
        knob = rect(*area, "Knob", {30.0f, 30.0f}, {40.0f, 40.0f}).getComponent<kz::RectTransform>();
        stick = area->addComponent<UIVirtualJoystickLook>();
        stick->containerRect = area->getComponent<kz::RectTransform>();
        stick->handleRect = knob;
        stick->touch = look;
        // The listener stores into this fixture, so it has to be removed before the fixture's
        // members are gone.
        stick->joystickOutputEvent.AddListener([this](Vector2 v) { sent.push_back(v); });
        step();
    }
    // Members die before the base class part, so a value sent during the later teardown would
    // otherwise be pushed into a destroyed vector.
    ~LookStick() override { stick->joystickOutputEvent.RemoveAllListeners(); }

    kz::GameObject* area = nullptr;
    kz::RectTransform* knob = nullptr;
    TouchField* look = nullptr;
    UIVirtualJoystickLook* stick = nullptr;
    std::vector<Vector2> sent;
};

TEST_F(LookStick, TheOutputIsUnclampedWhileTheKnobStopsAtItsRange) {
    EXPECT_EQ(knob->anchoredPosition, Vector2::zero()) << "centred on the first frame";
    const Vector2 centre = centerOf(*area);
    struct Case {
        float dx;
        float output;
        float knobX;
    };
    // Output is the distance over 80 pixels: 100 gives 1.25 and 20 gives 0.25. The knob shows that
    // value times 50 but stops at 50, so 0.25 puts it at 12.5 and both longer drags at the same
    // place.
    for (const Case& c : {Case{100.0f, 1.25f, 50.0f}, Case{200.0f, 2.5f, 50.0f}, Case{20.0f, 0.25f, 12.5f}}) {
        press(0, centre);
        moveTo(0, centre + Vector2{c.dx, 0.0f});  // dragged out past the edge is still the stick's
        ASSERT_FALSE(sent.empty());
        EXPECT_NEAR(sent.back().x, c.output, 1e-4f) << c.dx;
        EXPECT_NEAR(knob->anchoredPosition.x, c.knobX, 1e-3f) << c.dx;
        // The look field is told while the stick is held and told again on release.
        EXPECT_TRUE(look->pressedStick);
        lift(0, centre + Vector2{c.dx, 0.0f});
        EXPECT_EQ(sent.back(), Vector2::zero());
        EXPECT_EQ(knob->anchoredPosition, Vector2::zero());
        EXPECT_FALSE(look->pressedStick);
    }
}

TEST_F(LookStick, InversionAndTheMultiplierShapeTheOutput) {
    stick->invertYOutputValue = true;
    stick->magnitudeMultiplier = 2.0f;
    // 40 pixels up is 0.5, doubled to 1 and then inverted to -1. The press alone sends it; no drag
    // is needed.
    press(0, centerOf(*area) + Vector2{0.0f, 40.0f});
    EXPECT_NEAR(sent.back().y, -1.0f, 1e-4f);
}

TEST_F(LookStick, ARunButtonPassesItsPressToTheLookField) {
    auto* run =
        rect(canvas("Buttons", 1), "Run", {-400.0f, -200.0f}, {150.0f, 150.0f}).addComponent<rotateRunning>();
    step();
    // Nothing assigned this reference; the button had found the field by itself after one frame.
    EXPECT_EQ(run->touch.get(), look);
    // The button's canvas lies above the look field, so the field learns of this finger only
    // through the button.
    press(1, centerOf(run->gameObject()));
    EXPECT_TRUE(look->pressed);
    lift(1, centerOf(run->gameObject()));
    EXPECT_FALSE(look->pressed);
}

TEST(CameraPosition, KeepsTheHorizontalFieldOfViewOnAnyScreen) {
    EXPECT_NEAR(CameraPosition::verticalFieldOfView(60.0f, 1920.0f, 1080.0f), 70.29f, 0.01f);
    EXPECT_GT(CameraPosition::verticalFieldOfView(60.0f, 720.0f, 1280.0f), 90.0f)
        << "a portrait screen sees taller";
    // Results are held between 1 and 179 degrees. An extremely narrow screen would push the angle
    // towards 180, and a base field of 0 would leave nothing to see.
    EXPECT_FLOAT_EQ(CameraPosition::verticalFieldOfView(60.0f, 1.0f, 100000.0f), 179.0f);
    EXPECT_FLOAT_EQ(CameraPosition::verticalFieldOfView(0.0f, 1280.0f, 720.0f), 1.0f);
}

class PanelCamera : public kz::test::UiTest {};

TEST_F(PanelCamera, TheFingerOnThePanelTurnsThePlayerAndPitchesTheCameraWithinItsLimit) {
    kz::GameObject& root = canvas();
    auto* panel = rect(root, "Panel", {0.0f, 0.0f}, {1280.0f, 720.0f}).addComponent<CameraControllerPanel>();
    kz::GameObject& player = world().createObject("Player");
    kz::GameObject& eye = world().createObject("Eye", &player.transform());
    auto* controller = eye.addComponent<CameraController>();
    controller->player = &player;
    controller->cameraControllerPanel = panel;
    step();
    press(0, {600.0f, 300.0f});
    EXPECT_TRUE(panel->pressed);
    moveTo(0, {610.0f, 250.0f});  // 10 right, 50 down
    // Two degrees per pixel on both axes: 10 pixels give 20 of yaw on the player, 50 give 100 of
    // pitch, which is cut to 80.
    EXPECT_NEAR(player.transform().eulerAngles().y, 20.0f, 1e-3f);
    EXPECT_NEAR(controller->rotationX, 80.0f, 1e-3f) << "100 degrees of pitch clamps at maxYAngle";
    step();
    EXPECT_NEAR(player.transform().eulerAngles().y, 20.0f, 1e-3f) << "a finger at rest turns nothing";
    lift(0, {610.0f, 250.0f});
    EXPECT_FALSE(panel->pressed);
}

class Toggles : public kz::test::UiTest {};

TEST_F(Toggles, TabHidesTheButtonsFirstWhenAreVisibleStartsFalse) {
    kz::GameObject& buttons = world().createObject("Buttons");
    auto* toggle = world().createObject("Toggle").addComponent<HideShowButtons>();
    toggle->buttons = &buttons;
    step();
    std::vector<bool> shown;
    for (int i = 0; i < 3; ++i) {
        // The key goes down and up in separate frames, so each round is one distinct press and
        // toggles once.
        input().keyDown(kz::KeyCode::Tab);
        step();
        input().keyUp(kz::KeyCode::Tab);
        step();
        shown.push_back(buttons.activeSelf());
    }
    // The objects start active, so the first press has to hide them; a first press that showed
    // them would change nothing on screen.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
}

}  // namespace
