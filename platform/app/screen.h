#pragma once

namespace kz {

// The size of the game's screen in pixels. The window sets it when it opens
// and on every resize; headless runs keep 1280 x 720 unless a test sets another.
// Whether the game fills the display: gameplay sets it, the window applies a
// change before the next frame and writes back the state it reached (F11
// included), so everything that shows it agrees. Headless it is a plain flag.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width() { return width_; }
    static int height() { return height_; }
    // Both at least 1; a smaller size is refused with an error.
    static void setSize(int width, int height);

    static bool fullScreen() { return fullScreen_; }
    static void setFullScreen(bool on) { fullScreen_ = on; }

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline bool fullScreen_ = false;
};

}  // namespace kz
