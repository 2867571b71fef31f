#pragma once

#include <string>

struct SDL_Window;

namespace kz {

// The game's SDL2 window with its OpenGL 3.3 core context. Offscreen
// (SDL_VIDEODRIVER=offscreen) it needs no display and draws just the same.
class Window {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool hidden = false;  // screenshots: nothing shows on the desktop
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with `error` saying what failed and how to play without a display.
    bool open(const Options& options, std::string& error);

    // SDL's video driver: "x11", "wayland", "offscreen"...
    const char* driver() const;
    // Pixels of the drawable area (differs from the window size on high-density screens).
    int width() const { return width_; }
    int height() const { return height_; }
    // Reads the drawable size again after a resize; true when it changed.
    bool refreshSize();

    // Fills the display's desktop or goes back to a window; the driver may refuse.
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    bool fullscreen() const;
    // Waits for the display's refresh before presenting (when the driver allows it).
    void setVSync(bool on);
    // Whether the driver took the last setVSync(true); some still present at once.
    bool vSyncOn() const { return vsyncOn_; }
    // The refresh rate of the window's display in Hz; 0 when unknown.
    int refreshRate() const;
    void present();
    // Holds the pointer in the window and reports only its movement.
    void setRelativeMouse(bool on);
    void setCursorVisible(bool visible);

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool vsync_ = false;
    bool vsyncKnown_ = false;
    bool vsyncOn_ = false;
};

}  // namespace kz
