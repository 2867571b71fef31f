#include "platform/app/frame_pacer.h"

#include <cassert>

namespace kz {

namespace {
// Headroom over the refresh with vertical sync: never delays a synced frame.
constexpr int kVSyncHeadroomPercent = 5;
}  // namespace

int FramePacer::frameRate(int targetFrameRate, bool vSync, int displayHz) {
    if (targetFrameRate > 0) return targetFrameRate;
    // A display with no known refresh (the offscreen driver) has no sync to wait on.
    if (!vSync || displayHz <= 0) return kDefaultRate;
    return displayHz + (displayHz * kVSyncHeadroomPercent + 99) / 100;
}

FramePacer::Clock::duration FramePacer::wait(Clock::time_point now, int rate) {
    assert(rate > 0);
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    if (started_) {
        due_ += period;
        if (due_ >= now) return due_ - now;
    }
    // The first frame, or a late one: the next is due a period from now, not rushed to catch up.
    started_ = true;
    due_ = now;
    return Clock::duration::zero();
}

}  // namespace kz
