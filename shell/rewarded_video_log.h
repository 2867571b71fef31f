#pragma once

#include <string>

// The debug log lines of the rewarded-video callbacks, the same for every listener of the game.
struct RewardedVideoLog {
    static void loaded();
    static void failedToLoad();
    static void showFailed();
    static void shown();
    static void clicked();
    static void closed(bool finished);
    static void finished(double amount, const std::string& name);
    static void expired();
};
