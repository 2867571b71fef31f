// kuzdra: play, `kuzdra sim ...` (headless) and `kuzdra check ...` (asset validator).
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/controller_check.h"
#include "platform/app/screen.h"
#include "platform/assets/asset_check.h"
#include "platform/core/world.h"
#include "platform/sim/sim_runner.h"
#include "platform/sim/sim_world.h"
#if KZ_HAS_WINDOW
#include "platform/window/window_runner.h"
#endif

namespace {

// Turns the command line into one of three jobs: playing a scene, a headless simulation or an
// asset check. main picks the job from the first argument and passes the list on as one Args
// cursor, which runCheck or runSimCommand then reads to its end. Playing and simulating share one
// option loop that fills SimOptions and PlayOptions; checks that depend on several options wait
// until that loop is done. Bad arguments leave through usageError with exit code 2, while a check
// that finds errors returns 1.
const char* kUsage =
    "usage:\n"
    "  kuzdra [--scene N] [--seconds S] [--screenshot FILE.png] [--script FILE] [--stats]\n"
    "         [--size WxH] [--fullscreen] [--seed N] [--data-dir DIR | --memory-store]\n"
    "         [--assets DIR] [--quiet] [--record FILE.sim]\n"
    "                                            play in a window (F11 fullscreen); with\n"
    "                                            --screenshot it renders offscreen-ready at\n"
    "                                            the fixed frame time and writes the last frame\n"
    "  kuzdra sim <scene|index|file.json> [--seed N] [--dt S] [--seconds S] [--script FILE]\n"
    "             [--dump FILE] [--data-dir DIR | --memory-store] [--assets DIR] [--quiet]\n"
    "  kuzdra check [FILES...]                   validate scenes, templates, data, animator\n"
    "                                            controllers and build.json\n"
    "                                            (no files: everything under assets/)\n"
    "  kuzdra --help\n"
    "limits:\n"
    "  --seconds 0..86400 (game time), --dt 0.0001..1 (\"1/60\" reads as a fraction),\n"
    "  at most 10000000 frames a run (seconds / dt), --seed 0..2^64-1,\n"
    "  scene index 0..2147483647; numbers must be finite (no nan or inf)\n";

// A run longer than this is a typo, not a test: it would never end in practice.
constexpr double kMaxSeconds = 86400.0;
constexpr double kMinDt = 1e-4;
// Needed beside the separate limits on seconds and dt, which together would still allow 86400 /
// 0.0001 = 864 million frames.
constexpr double kMaxFrames = 1e7;

// The relative path is looked up from the current directory, so a run started in a project root
// uses that tree's assets. Anywhere else the directory compiled in as KZ_ASSETS_DIR is used.
std::filesystem::path defaultAssets() {
    if (std::filesystem::exists("assets/scenes/build.json")) return "assets";
    return KZ_ASSETS_DIR;
}

// The whole text, and finite: from_chars also reads "nan" and "inf".
bool parseNumber(std::string_view text, double& out) {
    // "1/60" reads as a fraction: frame times are usually written that way.
    if (size_t slash = text.find('/'); slash != std::string_view::npos) {
        double a, b;
        // Each side goes through parseNumber again, so "1/60" gives about 0.016667, and "1/2/4"
        // splits at its first slash and reads as 1 / (2/4) = 2. An empty side fails because
        // from_chars finds no digits.
        if (!parseNumber(text.substr(0, slash), a) || !parseNumber(text.substr(slash + 1), b) || b == 0.0)
            return false;
        out = a / b;
        // Two finite sides can still overflow: 1e300/1e-300 is infinite and is refused here.
        return std::isfinite(out);
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops quietly at the first character it can't use, so the end check is what
    // refuses "5s".
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

template <class T>
bool parseInteger(std::string_view text, T& out) {
    // For an unsigned T a minus sign is an error and not a wrapped value, and a number too large
    // for T sets ec, so the range of T is the range accepted.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A scene given by build index must fit the engine's index; names and paths pass as they are.
bool sceneArgumentOk(const std::string& scene) {
    if (scene.empty()) return false;
    const bool byIndex = std::all_of(scene.begin(), scene.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Parsed only to test the range; the scene stays text. "2147483648" is all digits but
    // overflows int and is refused, while "-1" isn't all digits and passes as a name.
    int index;
    return !byIndex || parseInteger(scene, index);
}

// A read position over the arguments, shared by reference between main and the commands. next()
// does no bounds check, so call more() first. The references it returns stay valid because items
// isn't changed once main has filled it.
struct Args {
    std::vector<std::string> items;
    size_t at = 0;
    bool more() const { return at < items.size(); }
    const std::string& next() { return items[at++]; }
};

// Returns the exit code so that callers can report and leave in one return statement.
int usageError(const std::string& message) {
    std::fprintf(stderr, "kuzdra: %s\n%s", message.c_str(), kUsage);
    return 2;
}

int runCheck(Args& args) {
    std::vector<std::filesystem::path> files;
    while (args.more()) files.emplace_back(args.next());
    if (files.empty()) {
        std::filesystem::path root = defaultAssets();
        for (const char* folder : {"scenes", "templates", "data", "animators"}) {
            // With an error code the iterator of a folder that can't be opened equals the end
            // iterator instead of throwing, so that folder simply adds no files.
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(root / folder, ec))
                if (entry.path().extension() == ".json") files.push_back(entry.path());
        }
        // Directory order is unspecified; sorting keeps the report the same from run to run.
        std::sort(files.begin(), files.end());
    }
    // Taken from the default assets even when the files named on the command line lie elsewhere.
    const std::filesystem::path gameTemplates = defaultAssets() / "templates";
    size_t errors = 0, warnings = 0;
    for (const auto& file : files) {
        std::vector<kz::AssetError> fileWarnings;
        // The name of the parent folder alone picks the checker: "animators/x.json" is read as a
        // controller, a bare "x.json" as an asset. Only the asset checker is given fileWarnings,
        // so controllers add none to the count.
        for (const kz::AssetError& e : file.parent_path().filename() == "animators"
                                           ? kz::checkControllerFile(file)
                                           : kz::checkAssetFile(file, gameTemplates, &fileWarnings)) {
            std::printf("%s\n", e.format().c_str());
            ++errors;
        }
        for (const kz::AssetError& w : fileWarnings) std::printf("warning: %s\n", w.format().c_str());
        warnings += fileWarnings.size();
    }
    std::printf("check: %zu file(s), %zu error(s), %zu warning(s)\n", files.size(), errors, warnings);
    // Warnings are counted and printed but don't change the exit code.
    return errors == 0 ? 0 : 1;
}

// What playing adds to the sim's options.
struct PlayOptions {
    // Stays empty unless --seconds is given, so play can tell a chosen length from none.
    std::optional<double> seconds;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> record;
    bool stats = false;
    bool fullscreen = false;
    bool memoryStore = false;
    int width = kz::Screen::kDefaultWidth;
    int height = kz::Screen::kDefaultHeight;
};

// "1280x720" splits at the first x into 1280 and 720; "1280x720x2" fails on the text left after
// 720. The outputs are written only once both halves pass, and the 8192 limit means the casts to
// int lose nothing.
bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    uint64_t w = 0, h = 0;
    if (x == std::string::npos || !parseInteger(std::string_view(text).substr(0, x), w) ||
        !parseInteger(std::string_view(text).substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

int play(const kz::SimOptions& sim, const PlayOptions& p, std::chrono::steady_clock::time_point launched) {
#if KZ_HAS_WINDOW
    kz::WindowOptions o;
    o.game = sim;
    o.seconds = p.seconds;
    o.screenshot = p.screenshot;
    o.record = p.record;
    o.stats = p.stats;
    o.width = p.width;
    o.height = p.height;
    o.fullscreen = p.fullscreen;
    o.memoryStore = p.memoryStore;
    o.launched = launched;
    return kz::runWindow(o);
#else
    (void)launched;
    // Both options need a window, so a headless build refuses them instead of running without the
    // output asked for.
    if (p.screenshot || p.record)
        return usageError("this build has no window (built headless): no --screenshot or --record");
    kz::SimOptions o = sim;
    // The default directory is filled in only when the user chose neither a directory nor the
    // memory store.
    if (!o.dataDir && !p.memoryStore) o.dataDir = kz::Store::defaultDataDir();
    o.seconds = p.seconds.value_or(3.0);
    std::printf("kuzdra: this build has no window (built headless); running scene %s for %.1f s\n",
                o.scene.c_str(), o.seconds);
    // Pushes the notice out before the run starts, even when stdout is buffered into a pipe.
    std::fflush(stdout);
    return kz::runSim(o);
#endif
}

int runSimCommand(Args& args, bool playing, std::chrono::steady_clock::time_point launched) {
    kz::SimOptions o;
    PlayOptions p;
    o.assetsRoot = defaultAssets();
    bool memory = false;
    if (!playing) {
        // rfind with position 0 is a prefix test. Without it `kuzdra sim --seed 4` would take
        // "--seed" as the scene.
        if (!args.more() || args.items[args.at].rfind("--", 0) == 0) return usageError("sim needs a scene");
        o.scene = args.next();
    } else {
        o.scene = "0";
    }
    while (args.more()) {
        const std::string flag = args.next();
        if (flag == "--memory-store") {
            memory = true;
            continue;
        }
        if (flag == "--quiet") {
            o.quiet = true;
            continue;
        }
        if (playing && flag == "--stats") {
            p.stats = true;
            continue;
        }
        if (playing && flag == "--fullscreen") {
            p.fullscreen = true;
            continue;
        }
        static const char* const kValueFlags[] = {"--seed",   "--dt",       "--seconds",
                                                  "--script", "--data-dir", "--assets"};
        static const char* const kSimValueFlags[] = {"--dump"};
        static const char* const kPlayValueFlags[] = {"--scene", "--screenshot", "--record", "--size"};
        auto listed = [&](const auto& names) {
            return std::find(std::begin(names), std::end(names), flag) != std::end(names);
        };
        // Tested before a value is taken, so an unknown flag in last place is reported as unknown
        // and not as lacking a value. The lists also keep --dump to sim and --scene, --screenshot,
        // --record and --size to play.
        if (!listed(kValueFlags) && !(playing ? listed(kPlayValueFlags) : listed(kSimValueFlags)))
            return usageError("unknown option " + flag);
        if (!args.more()) return usageError(flag + " needs a value");
        const std::string& v = args.next();
        double number;
        if (flag == "--seed") {
            if (!parseInteger(v, o.seed))
                return usageError("bad --seed " + v + " (a whole number 0..2^64-1)");
        } else if (flag == "--dt") {
            if (!parseNumber(v, number) || number < kMinDt || number > 1.0)
                return usageError("bad --dt " + v + " (seconds, 0.0001..1)");
            o.dt = static_cast<float>(number);
        } else if (flag == "--seconds") {
            if (!parseNumber(v, number) || number < 0.0 || number > kMaxSeconds)
                return usageError("bad --seconds " + v + " (0..86400)");
            o.seconds = number;
            // Set in both: o.seconds feeds the frame limit below, p.seconds tells play that a
            // length was given.
            p.seconds = number;
        } else if (flag == "--script") {
            o.script = v;
        } else if (flag == "--dump") {
            o.dump = v;
        } else if (flag == "--data-dir") {
            o.dataDir = v;
        } else if (flag == "--assets") {
            o.assetsRoot = v;
        } else if (flag == "--scene") {
            o.scene = v;
        } else if (flag == "--screenshot") {
            p.screenshot = v;
        } else if (flag == "--record") {
            p.record = v;
        } else if (!parseSize(v, p.width, p.height)) {
            // Only --size gets this far, since the lists above let no other unmatched flag
            // through. A new value flag needs a branch of its own before this one, or its value
            // would be parsed as a size.
            return usageError("bad --size " + v + " (WxH, 64..8192)");
        }
    }
    if (!sceneArgumentOk(o.scene))
        return usageError("bad scene \"" + o.scene +
                          "\" (a build index 0..2147483647, a name or a .json file)");
    // Checked after the loop because --seconds and --dt may come in either order. 3600 s at 0.0001
    // s is 36 million frames and is refused; 60 s at the same step is 600000 and runs.
    if (o.seconds / o.dt > kMaxFrames) {
        char run[96];
        std::snprintf(run, sizeof run, "a run of %g s at --dt %g s", o.seconds, o.dt);
        return usageError(std::string(run) + " is more than 10000000 frames");
    }
    if (memory && o.dataDir) return usageError("--data-dir and --memory-store exclude each other");
    p.memoryStore = memory;
    return playing ? play(o, p, launched) : kz::runSim(o);
}

}  // namespace

int main(int argc, char** argv) {
    // Read before anything else, so that time measured from it includes argument parsing.
    const auto launched = std::chrono::steady_clock::now();
    Args args;
    for (int i = 1; i < argc; ++i) args.items.emplace_back(argv[i]);
    // No arguments means play with the defaults; this also has to come before items[0] is read.
    if (!args.more()) return runSimCommand(args, true, launched);
    const std::string& first = args.items[0];
    if (first == "--help" || first == "-h" || first == "help") {
        std::printf("%s", kUsage);
        return 0;
    }
    // Looking at items[0] didn't move the cursor, so the command word is stepped over before the
    // rest is parsed.
    if (first == "sim") return ++args.at, runSimCommand(args, false, launched);
    if (first == "check") return ++args.at, runCheck(args);
    // Here the cursor stays at 0, because the first argument is itself an option for the loop to
    // read.
    if (first.rfind("--", 0) == 0) return runSimCommand(args, true, launched);
    return usageError("unknown command " + first);
}
