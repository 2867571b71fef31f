// kuzdra: play, `kuzdra sim ...` (headless) and `kuzdra check ...` (asset validator).
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_check.h"
#include "platform/core/world.h"
#include "platform/sim/sim_runner.h"
#include "platform/sim/sim_world.h"

namespace {

const char* kUsage =
    "usage:\n"
    "  kuzdra [--data-dir DIR] [--seconds S]     play\n"
    "  kuzdra sim <scene|index|file.json> [--seed N] [--dt S] [--seconds S] [--script FILE]\n"
    "             [--dump FILE] [--data-dir DIR | --memory-store] [--assets DIR] [--quiet]\n"
    "  kuzdra check [FILES...]                   validate scenes, templates and build.json\n"
    "                                            (no files: everything under assets/)\n"
    "  kuzdra --help\n";

std::filesystem::path defaultAssets() {
    if (std::filesystem::exists("assets/scenes/build.json")) return "assets";
    return KZ_ASSETS_DIR;
}

bool parseNumber(std::string_view text, double& out) {
    // "1/60" reads as a fraction: frame times are usually written that way.
    if (size_t slash = text.find('/'); slash != std::string_view::npos) {
        double a, b;
        if (!parseNumber(text.substr(0, slash), a) || !parseNumber(text.substr(slash + 1), b) || b == 0.0)
            return false;
        out = a / b;
        return true;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseUnsigned(std::string_view text, uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

struct Args {
    std::vector<std::string> items;
    size_t at = 0;
    bool more() const { return at < items.size(); }
    const std::string& next() { return items[at++]; }
};

int usageError(const std::string& message) {
    std::fprintf(stderr, "kuzdra: %s\n%s", message.c_str(), kUsage);
    return 2;
}

int runCheck(Args& args) {
    std::vector<std::filesystem::path> files;
    while (args.more()) files.emplace_back(args.next());
    if (files.empty()) {
        std::filesystem::path root = defaultAssets();
        for (const char* folder : {"scenes", "templates"}) {
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(root / folder, ec))
                if (entry.path().extension() == ".json") files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
    }
    size_t errors = 0;
    for (const auto& file : files)
        for (const kz::AssetError& e : kz::checkAssetFile(file)) {
            std::printf("%s\n", e.format().c_str());
            ++errors;
        }
    std::printf("check: %zu file(s), %zu error(s)\n", files.size(), errors);
    return errors == 0 ? 0 : 1;
}

int runSimCommand(Args& args, bool play) {
    kz::SimOptions o;
    o.assetsRoot = defaultAssets();
    bool memory = false;
    if (!play) {
        if (!args.more() || args.items[args.at].rfind("--", 0) == 0) return usageError("sim needs a scene");
        o.scene = args.next();
    }
    while (args.more()) {
        std::string flag = args.next();
        auto value = [&]() -> const std::string* { return args.more() ? &args.next() : nullptr; };
        const std::string* v = nullptr;
        double number;
        if (flag == "--memory-store")
            memory = true;
        else if (flag == "--quiet")
            o.quiet = true;
        else if (!(v = value()))
            return usageError(flag + " needs a value");
        else if (flag == "--seed") {
            if (!parseUnsigned(*v, o.seed)) return usageError("bad --seed " + *v);
        } else if (flag == "--dt") {
            if (!parseNumber(*v, number) || !(number > 0.0) || number > 1.0)
                return usageError("bad --dt " + *v);
            o.dt = static_cast<float>(number);
        } else if (flag == "--seconds") {
            if (!parseNumber(*v, number) || number < 0.0) return usageError("bad --seconds " + *v);
            o.seconds = number;
        } else if (flag == "--script")
            o.script = *v;
        else if (flag == "--dump")
            o.dump = *v;
        else if (flag == "--data-dir")
            o.dataDir = *v;
        else if (flag == "--assets")
            o.assetsRoot = *v;
        else
            return usageError("unknown option " + flag);
    }
    if (memory && o.dataDir) return usageError("--data-dir and --memory-store exclude each other");
    if (play) {
        // Until the window exists, playing means the menu scene, headless.
        if (!o.dataDir) o.dataDir = kz::Store::defaultDataDir();
        if (o.seconds == 0.0) o.seconds = 3.0;
        o.scene = "0";
        std::printf("kuzdra: this build has no window yet; running the menu scene headless for %.1f s\n",
                    o.seconds);
        std::fflush(stdout);
    }
    return kz::runSim(o);
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    for (int i = 1; i < argc; ++i) args.items.emplace_back(argv[i]);
    if (!args.more()) return runSimCommand(args, true);
    const std::string& first = args.items[0];
    if (first == "--help" || first == "-h" || first == "help") {
        std::printf("%s", kUsage);
        return 0;
    }
    if (first == "sim") return ++args.at, runSimCommand(args, false);
    if (first == "check") return ++args.at, runCheck(args);
    if (first.rfind("--", 0) == 0) return runSimCommand(args, true);
    return usageError("unknown command " + first);
}
