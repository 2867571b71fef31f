/*
 * Keeps the one shared screen size from dropping below 1 x 1 and registers a reset that puts back
 * the default size and turns full screen off. A refused size leaves both old values standing.
 */
#include "platform/app/screen.h"

#include <string>

#include "platform/core/globals.h"
#include "platform/core/log.h"

namespace kz {

namespace {
const bool kScreenReset = registerGlobalReset([] {
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    Screen::setFullScreen(false);
});
}  // namespace

void Screen::setSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::error("screen",
                   "refused a screen size of " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    width_ = width;
    height_ = height;
}

}  // namespace kz
