// Frame cost of the pie survival after a long run: the enemy target grows by one every 10 s without end,
// so after N simulated minutes some 6 N Kuzdras and ghosts hunt the player. The player cannot be caught
// (its body is hidden), so the run goes on and the crowd keeps growing. Run from the project root:
// build/release/bench/pie/kz_bench_pie
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/sim/sim_world.h"
#include "survival/pie/swan_survival.h"

namespace {

constexpr const char* kScene = "assets/scenes/pie_survival.json";

// One world per length of run, played once up to that many simulated minutes.
struct LongRun {
    kz::LogCapture quiet;
    kz::SimWorld sim;
    bool ok = false;

    explicit LongRun(int minutes) : sim(kz::SimWorld::load(kScene, 1)) {
        ok = sim.ok();
        if (!ok) return;
        sim.step();
        sim.find("Player/Body")->setActive(false);
        sim.advance(minutes * 60.0);
    }
};

// Arg: simulated minutes played before the frames are timed.
void BM_PieSurvivalFrame(benchmark::State& state) {
    kz::Application::reset();
    LongRun run(static_cast<int>(state.range(0)));
    if (!run.ok) {
        state.SkipWithError("the pie survival did not load (run from the project root)");
        return;
    }
    for (auto _ : state) run.sim.step();

    const swanSurvival* field = run.sim.find("Spawner")->getComponent<swanSurvival>();
    state.counters["enemies"] = field->count;
    state.counters["target"] = field->maxCount;
    state.counters["objects"] = static_cast<double>(run.sim.world().objectCount());
}
BENCHMARK(BM_PieSurvivalFrame)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
