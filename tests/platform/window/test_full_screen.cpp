#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app/screen.h"
#include "platform/window/window_runner.h"

namespace {

// Gameplay's request reaches the window, and Screen ends up with what the window reached.
TEST(WindowFullScreen, TheWindowTakesTheSettingAndScreenReportsItsRealState) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    kz::WindowOptions o;
    o.game.scene = "menu";
    o.game.script = "tests/platform/window/fixtures/full_screen_toggle.sim";
    o.game.quiet = true;
    o.seconds = 0.1;
    o.screenshot = testing::TempDir() + "full_screen.png";
    ASSERT_EQ(kz::runWindow(o), 0);
    EXPECT_TRUE(kz::Screen::fullScreen()) << "the window did not go full screen, or did not say so";
}

}  // namespace
