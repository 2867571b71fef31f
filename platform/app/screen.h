#pragma once

namespace kz {

// The size of the game's screen in pixels. The window sets it when it opens
// and on every resize; headless runs keep 1280 x 720 unless a test sets another.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width() { return width_; }
    static int height() { return height_; }
    // Both at least 1; a smaller size is refused with an error.
    static void setSize(int width, int height);

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

}  // namespace kz
