// The pie-ball quest's frame: the fixture's seven bots in two teams on their navigation mesh, each looking
// over the pies every frame, pies dropping every 5 s, the player standing, the countdown and the series
// manager. Run from the project root: build/release/bench/kz_bench_pie_ball
#include <benchmark/benchmark.h>

#include "challenge/pie_ball/quest4_manager.h"
#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/sim/sim_world.h"

namespace {

constexpr const char* kFixture = "tests/challenge/fixtures/pie_ball.json";
// Frames before timing: the quest starts, the first pies drop and the bots are under way.
constexpr int kWarmUpFrames = 600;

void BM_PieBallFrame(benchmark::State& state) {
    kz::LogCapture quiet;
    kz::Application::reset();
    kz::SimWorld w = kz::SimWorld::load(kFixture, /*seed=*/1);
    if (!w.ok()) {
        state.SkipWithError("the pie-ball fixture did not load (run from the project root)");
        return;
    }
    w.step(kWarmUpFrames);
    for (auto _ : state) w.step();
    // Goals scored by the end: the bots were fetching and carrying pies, not standing about.
    if (const Quest4Manager* match = Quest4Manager::instance.get())
        state.counters["goals"] = match->score1 + match->score2;
}
BENCHMARK(BM_PieBallFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
