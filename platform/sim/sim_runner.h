#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kz {

class LogCapture;
class SimScript;
class SimWorld;

// `kuzdra sim`: one scene run headless, with an optional script and dump.
struct SimOptions {
    std::string scene;  // build index, scene name or path to a .json file
    uint64_t seed = 0;
    float dt = 1.0f / 60.0f;
    double seconds = 0.0;  // run at least this long; the script may run longer
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> dump;
    // The player's own data is never touched unless asked: memory by default.
    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path assetsRoot = "assets";
    bool quiet = false;
};

// Runs the sim; the process exit code: 0 when every expectation held, 1 when
// one failed, 2 for bad options, scene or script.
int runSim(const SimOptions& options);

// Plays a parsed script on a world; false with `failure` naming the simulated
// time, the line and what differed. `log` is what `expect log` searches. Once
// the game is asked to quit, the script ends at that frame (true).
bool playScript(SimWorld& world, const SimScript& script, const LogCapture& log, std::string& failure,
                int& expectations);

}  // namespace kz
