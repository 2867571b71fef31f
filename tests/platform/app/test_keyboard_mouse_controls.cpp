#include <gtest/gtest.h>

#include "platform/app/input_system.h"
#include "platform/app/keyboard_mouse_controls.h"
#include "platform/app/player_input.h"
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
    EXPECT_NEAR(record->move.x, 0.7071f, 1e-4f);
    in.keyUp(KeyCode::W);
    in.keyUp(KeyCode::D);
    sim.step();
    EXPECT_EQ(record->move, Vector2::zero());
}

TEST_F(KeyboardMouse, IdleKeysAndMouseLeaveWhatTouchControlsWrote) {
    record->MoveInput({0.3f, 0.2f});
    record->LookInput({5, 5});
    sim.step(3);
    EXPECT_EQ(record->move, Vector2(0.3f, 0.2f));
    EXPECT_EQ(record->look, Vector2(5, 5));
}

TEST_F(KeyboardMouse, TheMouseLooksForOneFrameAtATime) {
    in.mouseMove({10, 20});
    sim.step();
    EXPECT_NEAR(record->look.x, 1.0f, 1e-5f);
    EXPECT_NEAR(record->look.y, -2.0f, 1e-5f);  // Up the screen pitches up
    sim.step();
    EXPECT_EQ(record->look, Vector2::zero());
    record->cursorInputForLook = false;
    in.mouseMoveBy({30, 0});
    sim.step();
    EXPECT_EQ(record->look, Vector2::zero());
}

TEST_F(KeyboardMouse, SpaceJumpsAndShiftSprintsWhileHeld) {
    in.keyDown(KeyCode::Space);
    in.keyDown(KeyCode::LeftShift);
    sim.step();
    EXPECT_TRUE(record->jump);
    EXPECT_TRUE(record->sprint);
    record->JumpInput(false);  // A controller clears it in the air
    sim.step();
    EXPECT_FALSE(record->jump);  // Holding the key does not set it again
    in.keyUp(KeyCode::LeftShift);
    sim.step();
    EXPECT_FALSE(record->sprint);
}

}  // namespace
}  // namespace kz
