/*
 * Turns each rewarded-video callback into one info line under a shared tag. The functions keep no
 * state, so they can be called in any order.
 */
#include "shell/rewarded_video_log.h"

#include <charconv>

#include "platform/core/log.h"

namespace {
constexpr const char* kTag = "ads";

// Shortest text that reads back as the same number: 1, not 1.000000.
std::string shortest(double value) {
    // The shortest form of a double takes at most 24 characters, sign and exponent included, so
    // to_chars fits and its error code needs no check.
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating null; the end comes from result.ptr.
    return std::string(buf, result.ptr);
}
}  // namespace

void RewardedVideoLog::loaded() {
    kz::Log::info(kTag, "Video loaded");
}

void RewardedVideoLog::failedToLoad() {
    kz::Log::info(kTag, "Video failed");
}

void RewardedVideoLog::showFailed() {
    kz::Log::info(kTag, "Video show failed");
}

void RewardedVideoLog::shown() {
    kz::Log::info(kTag, "Video shown");
}

void RewardedVideoLog::clicked() {
    kz::Log::info(kTag, "Video clicked");
}

void RewardedVideoLog::closed(bool finished) {
    kz::Log::info(kTag, finished ? "Video closed, watched to the end" : "Video closed early");
}

void RewardedVideoLog::finished(double amount, const std::string& name) {
    kz::Log::info(kTag, "Video finished: reward " + shortest(amount) + " " + name);
}

void RewardedVideoLog::expired() {
    kz::Log::info(kTag, "Video expired");
}
