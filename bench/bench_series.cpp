// Frames of the series scene (assets/scenes/series.json) in its quests with agents: the red light's 24
// bots crossing the field (quest 1), the pie-ball match's seven bots (4), the maze's bosses and extras (7).
// The player stands; the series picks the quest from the stored progress. Run from the project root:
// build/release/bench/kz_bench_series
#include <benchmark/benchmark.h>

#include <utility>

#include "challenge/maze/ai_maze.h"
#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/sim/sim_world.h"

namespace {

// Past each quest's countdown or start delay, so its agents are under way.
constexpr double kWarmUp = 8.0;
// The same stretch of play in every run: a quest changes as it goes (bots finish, fall or score).
constexpr int kTimedFrames = 600;

// Arg 0: the quest. Arg 1: 0 keeps every agent's avoidance as the scene sets it; 1 gives the bots that
// wander or follow a plan the cheap avoidance and leaves it to the maze's bosses, which hunt the player.
void BM_SeriesFrame(benchmark::State& state) {
    kz::LogCapture quiet;
    kz::Application::reset();
    kz::SimWorld::Options options;
    options.seed = 1;
    kz::SimWorld w(std::move(options));
    w.store().setInt("save", static_cast<int>(state.range(0)));
    w.store().setInt("maxq", static_cast<int>(state.range(0)));
    if (!w.loadScene("series") || !w.ok()) {
        state.SkipWithError("the series scene did not load (run from the project root)");
        return;
    }
    if (state.range(1) == 1)
        for (kz::NavMeshAgent* agent : w.world().findObjectsOfType<kz::NavMeshAgent>(true))
            if (!agent->gameObject().getComponent<AI_maze>())
                agent->obstacleAvoidanceType = kz::ObstacleAvoidanceType::LowQualityObstacleAvoidance;
    w.advance(kWarmUp);
    int walking = 0;
    for (auto _ : state) w.step();
    for (const kz::NavMeshAgent* agent : w.world().findObjectsOfType<kz::NavMeshAgent>())
        walking += agent->hasPath() ? 1 : 0;
    // Agents still on a path at the end: a sign the quest was being played, not over.
    state.counters["walking"] = walking;
}
BENCHMARK(BM_SeriesFrame)
    ->ArgsProduct({{1, 4, 7}, {0, 1}})
    ->ArgNames({"quest", "cheap"})
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
