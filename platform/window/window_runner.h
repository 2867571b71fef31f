#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/app/screen.h"
#include "platform/sim/sim_runner.h"

namespace kz {

// `kuzdra` with a window: the game as the sim runs it, drawn, heard and
// played with mouse, touch, keyboard or gamepad.
struct WindowOptions {
    SimOptions game;                 // scene, seed, script, data and assets folders
    std::optional<double> seconds;   // stop after this much game time; none: until closed
    // Render offscreen at the fixed frame time and write the last frame to
    // this PNG file; the player's data is left alone unless --data-dir is given.
    std::optional<std::filesystem::path> screenshot;
    // Write the session's input as a sim script that plays it again (see docs/sim-scripts.md).
    std::optional<std::filesystem::path> record;
    bool stats = false;              // print frame time percentiles and draw calls at exit
    bool memoryStore = false;        // progress kept in memory only (benchmarks, tries)
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    bool fullscreen = false;
    std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
};

// The process exit code: 0 when the run ended normally (and every script
// expectation held), 1 on a failed expectation or a window that cannot open,
// 2 for a bad scene or script.
int runWindow(const WindowOptions& options);

}  // namespace kz
