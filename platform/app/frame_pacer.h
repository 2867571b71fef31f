#pragma once

#include <chrono>

namespace kz {

// Holds a real-time frame loop to a frame rate, so that a light scene does not
// spin the processor and burn a phone's battery. The loop passes in the clock's
// readings and sleeps for what it is told, which keeps the pacing testable.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The rate without a target frame rate or a working vertical sync.
    static constexpr int kDefaultRate = 60;

    // Frames a second to hold to: the target frame rate when one is set (above 0);
    // with vertical sync in effect on a display of known refresh (`displayHz`, 0 when
    // unknown), a little above that refresh, so the sync paces the frames and the cap
    // only catches a driver that ignores it; otherwise kDefaultRate.
    static int frameRate(int targetFrameRate, bool vSync, int displayHz);

    // How long to wait after a frame whose work ended at `now`, at `rate` frames a
    // second. Frames are due one period apart, so oversleeping does not slow the
    // rate; after a late frame the count starts afresh rather than rushing.
    Clock::duration wait(Clock::time_point now, int rate);

private:
    Clock::time_point due_{};
    bool started_ = false;
};

}  // namespace kz
