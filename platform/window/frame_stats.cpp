/*
 * Keeps the time of every frame added and sorts a copy only when a percentile is asked for, so
 * adding stays cheap and the frames keep their order.
 */
#include "platform/window/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kz {

void FrameStats::add(double frameSeconds, int drawCalls) {
    times_.push_back(frameSeconds);
    lastDraws_ = drawCalls;
    maxDraws_ = std::max(maxDraws_, drawCalls);
}

double FrameStats::percentile(double fraction) const {
    if (times_.empty()) return 0.0;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    // The nearest rank is taken, without interpolation: with 11 frames, 0.9 gives rank 9, the
    // tenth shortest, and 1.0 gives the longest.
    const double rank = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
    return sorted[static_cast<size_t>(std::lround(rank))];
}

std::string FrameStats::summary() const {
    char line[200];
    std::snprintf(line, sizeof line,
                  "frames %d  frame ms p50 %.2f p90 %.2f p99 %.2f max %.2f  draw calls %d (max %d)", frames(),
                  percentile(0.5) * 1e3, percentile(0.9) * 1e3, percentile(0.99) * 1e3, percentile(1.0) * 1e3,
                  lastDraws_, maxDraws_);
    return line;
}

}  // namespace kz
