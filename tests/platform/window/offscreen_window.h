#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/window/window.h"

namespace kz::test {

// A hidden window drawn offscreen through Mesa (no display needed), for the
// window build's drawing tests; the environment may still pick another driver.
// Without a context it fails the calling suite and returns null: a broken
// graphics setup must never read as a pass.
inline std::unique_ptr<Window> openOffscreenWindow(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto window = std::make_unique<Window>();
    std::string error;
    if (!window->open({width, height, false, true}, error)) {
        ADD_FAILURE() << "no offscreen OpenGL context: " << error;
        return nullptr;
    }
    return window;
}

}  // namespace kz::test
