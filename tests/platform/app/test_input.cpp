/*
 * Feeds raw key, mouse and touch events into the InputSystem and checks what the static Input and
 * Cursor calls report after a frame. Events are queued, and sim.step() turns them into the state
 * of one frame, so a test must step between feeding and reading. Much of the checking concerns
 * events that arrive faster than frames: a change that would hide an earlier one waits for a later
 * step. The last tests read input with no world at all and look up key names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/cursor.h"
#include "platform/app/input.h"
#include "platform/app/input_system.h"
#include "platform/app/key_code.h"
#include "platform/core/log.h"
#include "platform/sim/sim_world.h"

namespace kz {
namespace {

class InputTest : public ::testing::Test {
protected:
    SimWorld sim{SimWorld::Options{}};
    InputSystem& in = sim.world().service<InputSystem>();

    // Gives the touches in index order as finger:phase pairs, such as "4:moved 9:began". The
    // phase's number indexes the names, so their order must match the enum.
    std::string phases() const {
        std::string out;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
            out += (out.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" +
                   names[static_cast<int>(t.phase)];
        }
        return out;
    }
};

TEST_F(InputTest, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    in.keyDown(KeyCode::Space);
    sim.step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    sim.step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    in.keyUp(KeyCode::Space);
    sim.step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    sim.step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesIsSeenInBoth) {
    in.keyDown(KeyCode::Tab);
    in.keyUp(KeyCode::Tab);
    in.keyDown(KeyCode::Tab);
    // The three events take three frames: one change of this key is taken per step, so neither
    // press is lost.
    sim.step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Tab));
    sim.step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Tab));
    sim.step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Tab));  // The second press, a frame later again
}

TEST_F(InputTest, TouchesKeepTheirFingerFromPressToRelease) {
    in.touchDown(4, {100, 100});
    sim.step();
    in.touchDown(9, {500, 200});
    in.touchMove(4, {110, 95});
    sim.step();
    EXPECT_EQ(phases(), "4:moved 9:began");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -5));
    EXPECT_EQ(Input::GetTouch(0).startPosition, Vector2(100, 100));
    in.touchUp(4, {110, 95});
    sim.step();
    EXPECT_EQ(phases(), "4:ended 9:stationary");
    sim.step();
    // An ended touch stays listed for one frame; then it goes and finger 9 moves from index 1 to
    // index 0. Code that follows a touch must match it by finger, not by index.
    EXPECT_EQ(phases(), "9:stationary");
    EXPECT_EQ(Input::GetTouch(0).fingerId, 9);
}

TEST_F(InputTest, AQuickTapBetweenFramesStillBeginsAndEnds) {
    in.touchDown(0, {10, 10});
    in.touchMove(0, {12, 10});
    in.touchUp(0, {12, 10});
    in.touchDown(1, {50, 50});
    // Finger 0's move and release are held back so that its press is seen where it happened, while
    // finger 1's press, queued behind them, still arrives in this frame.
    sim.step();
    EXPECT_EQ(phases(), "0:began 1:began");
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
    sim.step();
    EXPECT_EQ(phases(), "0:ended 1:stationary");
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 10));
}

TEST_F(InputTest, StaleAndDoubledTouchEventsAreDropped) {
    LogCapture log;
    in.touchMove(3, {1, 1});  // Never went down
    in.touchUp(3, {1, 1});
    in.touchDown(5, {1, 1});
    sim.step();
    // The second press changes nothing but the log: the touch neither begins again nor counts as
    // moved.
    in.touchDown(5, {2, 2});
    sim.step();
    EXPECT_EQ(phases(), "5:stationary");
    EXPECT_TRUE(log.contains("finger 5 went down twice"));
    in.releaseAll();
    sim.step();
    EXPECT_EQ(phases(), "5:canceled");
}

TEST_F(InputTest, TheFirstTouchStandsInForTheMouse) {
    in.mouseMove({300, 300});
    sim.step();
    EXPECT_EQ(Input::mousePosition(), Vector2(300, 300));
    in.touchDown(0, {40, 60});
    sim.step();
    EXPECT_EQ(Input::mousePosition(), Vector2(40, 60));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(in.mouse().position, Vector2(300, 300));  // The mouse itself stays put
    in.touchMove(0, {50, 60});
    sim.step();
    // The touch moved 10 units and the axis scales by 0.1, giving 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_TRUE(Input::GetMouseButton(0));
    in.simulateMouseWithTouches = false;
    sim.step();
    EXPECT_EQ(Input::mousePosition(), Vector2(300, 300));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MouseButtonsMovesAndTheWheel) {
    in.mouseButtonDown(MouseButton::Right);
    in.mouseMove({20, 0});  // Waits for the next frame, so the press is where it happened
    in.scroll({0, -1});
    sim.step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), Vector2(0, 0));
    sim.step();
    EXPECT_EQ(Input::mousePosition(), Vector2(20, 0));
    // The wheel turn was queued behind the move and arrives with it. The axis is the raw delta of
    // -1 times 0.1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.1f);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -1));
    in.mouseMoveBy({0, -30});  // Cursor locked: movement only
    sim.step();
    EXPECT_EQ(Input::mousePosition(), Vector2(20, 0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -3.0f);
    EXPECT_TRUE(Input::GetButton("Fire2"));
}

TEST_F(InputTest, KeyboardAxesEaseInOutAndSnapThroughZero) {
    const float dt = sim.dt();
    in.keyDown(KeyCode::D);
    sim.step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // The axis climbs by 3 per second, so it needs about a third of a second to reach 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f * dt, 1e-5f);
    sim.step(30);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    in.keyUp(KeyCode::D);
    in.keyDown(KeyCode::LeftArrow);
    sim.step();
    // Reversing drops the value from 1 to 0 first and then eases the other way. Without that snap
    // it would still read close to 1 here.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f * dt, 1e-5f);
    in.keyDown(KeyCode::W);
    in.keyDown(KeyCode::S);  // Both ways at once cancel
    sim.step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(InputTest, UnknownNamesAndIndicesAreErrorsThatReadNeutral) {
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Mouse Z"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Fire9"));
    EXPECT_FALSE(Input::GetMouseButton(7));
    // With no touch at this index the caller gets one that reads as ended, so code waiting for a
    // release does not wait on.
    EXPECT_TRUE(Input::GetTouch(0).ended());
    EXPECT_EQ(log.count(LogLevel::Error), 4u);
    EXPECT_TRUE(log.contains("no input axis \"Mouse Z\""));
}

TEST_F(InputTest, TheCursorStateBelongsToTheWorld) {
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    Cursor::setLockState(CursorLockMode::Locked);
    Cursor::setVisible(false);
    EXPECT_EQ(in.cursorLockState, CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
}

TEST(InputWithoutAWorld, ReadsAreNeutral) {
    EXPECT_EQ(World::current(), nullptr);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // Without a world there is nowhere to keep the lock, so the call has no effect and the read
    // stays None.
    Cursor::setLockState(CursorLockMode::Locked);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

TEST(KeyCodes, ReadByName) {
    EXPECT_EQ(keyCodeFromName("LeftShift"), KeyCode::LeftShift);
    EXPECT_EQ(keyCodeFromName("Alpha1"), KeyCode::Alpha1);
    EXPECT_EQ(keyCodeFromName("space"), std::nullopt);  // Names are exact
    EXPECT_EQ(keyCodeName(KeyCode::F12), "F12");
}

}  // namespace
}  // namespace kz
