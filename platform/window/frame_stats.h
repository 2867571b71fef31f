#pragma once

#include <string>
#include <vector>

namespace kz {

// Frame times and draw calls of a run, for `--stats`.
class FrameStats {
public:
    void add(double frameSeconds, int drawCalls);
    int frames() const { return static_cast<int>(times_.size()); }
    // The time below which that fraction of frames took, in seconds (0 with no frames).
    double percentile(double fraction) const;
    // "frames 600  frame ms p50 2.10 p90 2.60 p99 3.90 max 5.00  draw calls 14 (max 20)"
    std::string summary() const;

private:
    std::vector<double> times_;
    int lastDraws_ = 0;
    int maxDraws_ = 0;
};

}  // namespace kz
