// Workload W1 on the engine: agents on a navigation mesh with path queries,
// trigger spheres and timed routines, at N = 100 to 5 000, on the grid mesh
// and on our own bake, each with its engine floor (the same scene, agents idle).
//   build/release/bench/w1/kz_bench_w1 [--variant grid|baked] [--agents N]...
//                                      [--repetitions R] [--no-floor]
// Prints one W1 line per run, the median of R runs (5 by default), then the
// cost per agent at each N.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/w1/w1_world.h"
#include "platform/core/log.h"

namespace {

using kz::w1::W1Totals;
using kz::w1::W1Variant;
using kz::w1::W1World;

struct Options {
    std::vector<W1Variant> variants{W1Variant::Grid, W1Variant::Baked};
    std::vector<int> agents{100, 250, 500, 1000, 2000, 5000};
    int repetitions = 5;
    bool floor = true;
};

// msPerFrame averages the timed frames alone, while the totals count from the world's first frame,
// warm-up included.
struct Run {
    double msPerFrame = 0.0;
    W1Totals totals;
};

constexpr const char* kUsage =
    "usage: kz_bench_w1 [--variant grid|baked] [--agents N]... [--repetitions R] [--no-floor]\n";

int usage(const char* why) {
    std::fprintf(stderr, "kz_bench_w1: %s\n%s", why, kUsage);
    return 2;
}

// Accepts 1 to 100000 with nothing after the digits, so "12x" and an empty string give nullopt. A
// number too large for long comes back from strtol as LONG_MAX and fails the upper bound, which
// also keeps the cast to int lossless.
std::optional<int> positive(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value <= 0 || value > 100000) return std::nullopt;
    return static_cast<int>(value);
}

// Frames 0..59 warm up, 60..659 are timed; nullopt (error printed) if the field did not build.
std::optional<Run> timedRun(W1Variant variant, int agents, bool idle) {
    W1World w1(variant, agents, idle);
    // The error is looked at before each step, so a world that failed to build is not stepped; the
    // check below also catches a failure in the last warm-up frame.
    for (int f = 0; f < W1World::kWarmupFrames && w1.error().empty(); ++f) w1.stepFrame();
    if (!w1.error().empty()) {
        std::fprintf(stderr, "%s\n", w1.error().c_str());
        return std::nullopt;
    }
    // The clock starts after the warm-up, which leaves building the world and the first paths out
    // of the time.
    const auto begin = std::chrono::steady_clock::now();
    for (int f = 0; f < W1World::kMeasuredFrames; ++f) w1.stepFrame();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - begin;
    return Run{elapsed.count() / W1World::kMeasuredFrames, w1.totals()};
}

std::optional<Run> runOnce(W1Variant variant, int agents, bool idle) {
    // The bake's note on every run would bury the figures; warnings and errors still show.
    kz::LogCapture log;
    std::optional<Run> run = timedRun(variant, agents, idle);
    // The entries are gone through even when the run failed, since its warnings may tell why.
    for (const kz::LogEntry& entry : log.entries())
        if (entry.level != kz::LogLevel::Info) std::fprintf(stderr, "%s\n", kz::Log::format(entry).c_str());
    return run;
}

// The median time of `repetitions` runs; the checksums must not change between them.
std::optional<Run> runMedian(W1Variant variant, int agents, bool idle, int repetitions) {
    std::vector<double> times;
    std::optional<Run> first;
    // repetitions must be at least 1, as positive() and the default ensure: with none, first would
    // be empty and the median would read outside times.
    for (int r = 0; r < repetitions; ++r) {
        std::optional<Run> run = runOnce(variant, agents, idle);
        if (!run) return std::nullopt;
        // The comparison is exact, playerLength included, so a difference in the last bit of the
        // summed path lengths ends the benchmark.
        if (first && !(run->totals == first->totals)) {
            std::fprintf(stderr, "W1 %s %d: checksums changed between runs\n",
                         std::string(kz::w1::variantName(variant)).c_str(), agents);
            return std::nullopt;
        }
        if (!first) first = run;
        times.push_back(run->msPerFrame);
    }
    // An even count takes the mean of the two middle times: 1, 2, 3 and 10 ms give 2.5. The totals
    // of the first run stand for all, having been found equal.
    std::sort(times.begin(), times.end());
    const size_t mid = times.size() / 2;
    first->msPerFrame = times.size() % 2 ? times[mid] : (times[mid - 1] + times[mid]) / 2;
    return first;
}

void printLine(std::string_view variant, int agents, const Run& run) {
    const W1Totals& t = run.totals;
    // The order of the columns must match the heading that main prints. The length is passed along
    // because a string_view need not end in a null character.
    std::printf("W1 %.*s %d %.4f %lld %lld %lld %.3f %lld %lld\n", static_cast<int>(variant.size()),
                variant.data(), agents, run.msPerFrame, static_cast<long long>(t.triggers),
                static_cast<long long>(t.corners), static_cast<long long>(t.playerQueries), t.playerLength,
                static_cast<long long>(t.rolls), static_cast<long long>(t.rollSum));
    std::fflush(stdout);
}

// W1's checksums that do not depend on the path finder; empty when they hold.
std::string independentMismatch(int agents, const W1Totals& t) {
    std::string out;
    // An agent asks once in every 60 frames, so the 660 frames give 11 queries each: 1100 for 100
    // agents.
    if (t.playerQueries != 11LL * agents) out += " player_queries";
    if (t.rolls != 2LL * agents) out += " rolls";
    // Two rolls each in the 11 s run: at 5 s and at 10 s.
    if (t.rollSum != kz::w1::expectedRollSum(agents, 2)) out += " roll_sum";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool agentsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but stands last matches no branch with hasValue and ends in
        // the error at the bottom.
        const bool hasValue = i + 1 < argc;
        if (arg == "--variant" && hasValue) {
            const std::string_view v = argv[++i];
            if (v != "grid" && v != "baked") return usage("--variant takes grid or baked");
            options.variants = {v == "grid" ? W1Variant::Grid : W1Variant::Baked};
        } else if (arg == "--agents" && hasValue) {
            const std::optional<int> n = positive(argv[++i]);
            if (!n) return usage("--agents takes a count from 1 to 100000");
            // Only the first --agents clears the defaults; later ones add, so --agents 250
            // --agents 500 measures both.
            if (!agentsGiven) options.agents.clear();
            agentsGiven = true;
            options.agents.push_back(*n);
        } else if (arg == "--repetitions" && hasValue) {
            const std::optional<int> r = positive(argv[++i]);
            if (!r) return usage("--repetitions takes a positive count");
            options.repetitions = *r;
        } else if (arg == "--no-floor") {
            options.floor = false;
        } else if (arg == "--help" || arg == "-h") {
            std::printf("%s", kUsage);
            return 0;
        } else {
            return usage(("unknown or incomplete option " + std::string(arg)).c_str());
        }
    }

    std::printf(
        "# W1: %d timed frames after %d warm-up, median of %d runs, one thread on a %u-core machine\n",
        W1World::kMeasuredFrames, W1World::kWarmupFrames, options.repetitions,
        std::thread::hardware_concurrency());
    std::printf("# W1 variant N ms_per_frame triggers corners player_queries player_length rolls roll_sum\n");
    bool ok = true;
    for (W1Variant variant : options.variants) {
        const std::string name(kz::w1::variantName(variant));
        // Holds the full runs only, not the floors, sorted by agent count; a count given twice
        // keeps its last time.
        std::map<int, double> msAt;
        for (int agents : options.agents) {
            const std::optional<Run> run = runMedian(variant, agents, false, options.repetitions);
            if (!run) return 1;
            printLine(name, agents, *run);
            if (const std::string bad = independentMismatch(agents, run->totals); !bad.empty()) {
                std::printf("# W1 %s %d: differs from W1 in%s\n", name.c_str(), agents, bad.c_str());
                // A mismatch lets the remaining runs go on and shows in the exit code, whereas a
                // failed run stops main at once.
                ok = false;
            }
            msAt[agents] = run->msPerFrame;
            if (options.floor) {
                const std::optional<Run> idle = runMedian(variant, agents, true, options.repetitions);
                if (!idle) return 1;
                printLine(name + "-floor", agents, *idle);
            }
        }
        if (msAt.count(250) && msAt.count(500))
            std::printf("# %s: 500 agents cost %.2fx what 250 do\n", name.c_str(), msAt[500] / msAt[250]);
        std::printf("# %s: us per agent per frame:", name.c_str());
        // Milliseconds become microseconds per agent: 2 ms at 500 agents prints 4.000.
        for (const auto& [agents, ms] : msAt) std::printf(" %d %.3f", agents, 1000.0 * ms / agents);
        std::printf("\n");
        // Compares costs per agent, so 1 means linear growth: 4 ms at 1000 and 30 ms at 5000 give
        // 1.50x.
        if (msAt.count(1000) && msAt.count(5000))
            std::printf("# %s: an agent costs %.2fx at 5000 what it does at 1000\n", name.c_str(),
                        (msAt[5000] / 5000) / (msAt[1000] / 1000));
    }
    return ok ? 0 : 1;
}
