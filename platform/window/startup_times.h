#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace kz {

// How the window's start from launch to the first presented frame splits into its parts, for `--stats`.
class StartupTimes {
public:
    using Clock = std::chrono::steady_clock;

    explicit StartupTimes(Clock::time_point launched) : last_(launched), launched_(launched) {}
    // The part that ended now (or at `at`) began where the last one ended.
    void mark(std::string name, Clock::time_point at = Clock::now());
    // "first frame presented 141.2 ms after launch (window 38.0, renderer 12.5, scene 20.1, first frame 70.6)"
    std::string summary() const;

private:
    std::vector<std::pair<std::string, double>> parts_;  // milliseconds each
    Clock::time_point last_;
    Clock::time_point launched_;
};

}  // namespace kz
