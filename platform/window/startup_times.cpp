/*
 * Splits one span of time into consecutive named parts: each mark measures from the one before, so
 * the parts add up to the total in the summary.
 */
#include "platform/window/startup_times.h"

#include <cstdio>

namespace kz {

namespace {
double milliseconds(StartupTimes::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::string format(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}
}  // namespace

void StartupTimes::mark(std::string name, Clock::time_point at) {
    parts_.emplace_back(std::move(name), milliseconds(at - last_));
    last_ = at;
}

std::string StartupTimes::summary() const {
    std::string out = "first frame presented " + format(milliseconds(last_ - launched_)) + " ms after launch";
    // The first part opens the bracket and the last closes it; without parts no bracket is
    // written.
    for (size_t i = 0; i < parts_.size(); ++i)
        out += (i ? ", " : " (") + parts_[i].first + " " + format(parts_[i].second) + (i + 1 == parts_.size() ? ")" : "");
    return out;
}

}  // namespace kz
