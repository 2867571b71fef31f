/*
 * Owns the SDL window and its OpenGL context, from starting the video system to tearing it down. A
 * successful open has to come before the methods that hand window_ to SDL. The drawable size is
 * cached and changes only through refreshSize, so the frame loop calls that before drawing.
 */
#include "platform/window/window.h"

#include <SDL.h>

namespace kz {

Window::~Window() {
    // The context is deleted before the window it was created for, and the video system stops
    // last.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const Options& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError() +
                "\n  with no display, play headless: kuzdra sim 0 --seconds 10"
                "\n  or render offscreen: SDL_VIDEODRIVER=offscreen kuzdra --screenshot menu.png";
        return false;
    }
    // SDL uses these attributes when it creates the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow("Kuzdra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    refreshSize();
    return true;
}

const char* Window::driver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "none";
}

bool Window::refreshSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // The previous size is kept, so a minimised window doesn't hand the renderer an empty area.
    if (w < 1 || h < 1) return false;  // minimised
    const bool changed = w != width_ || h != height_;
    width_ = w;
    height_ = h;
    return changed;
}

void Window::setFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setVSync(bool on) {
    // The frame loop calls this every frame, but only a change reaches the driver. vsyncKnown_
    // lets the first call through even when it asks for off, which vsync_ already holds.
    if (vsyncKnown_ && vsync_ == on) return;
    vsyncKnown_ = true;
    vsync_ = on;
    // Adaptive first, where the driver has it: a late frame tears instead of waiting a whole refresh.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) {
        vsyncOn_ = true;
        return;
    }
    // Reached when sync is turned off or adaptive sync was refused. Turning it off leaves vsyncOn_
    // false even though the call succeeds.
    vsyncOn_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL itself reports 0 for an unspecified rate, so both cases mean unknown.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
}

void Window::setRelativeMouse(bool on) {
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

void Window::setCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace kz
