// Frame cost of the maze boss fight: the test fixture's maze with its two bosses, four extras and the
// player, stepped at 1/60 s once the bosses are loose. Run from the project root:
// build/release/bench/kz_bench_maze
#include <benchmark/benchmark.h>

#include "platform/app/application.h"
#include "platform/app/player_input.h"
#include "platform/core/log.h"
#include "platform/sim/sim_world.h"

namespace {

constexpr const char* kFixture = "tests/challenge/fixtures/maze.json";
// Past the bosses' 7 s wait.
constexpr double kWarmUp = 8.0;

// Arg 0: the player stands still (no pies); 1: the player runs and throws a pie every 0.35 s.
void BM_MazeFrame(benchmark::State& state) {
    kz::LogCapture quiet;
    kz::Application::reset();
    kz::SimWorld w = kz::SimWorld::load(kFixture, 1);
    if (!w.ok()) {
        state.SkipWithError("the maze fixture did not load (run from the project root)");
        return;
    }
    if (state.range(0) == 1) w.find("Maze/Player")->getComponent<kz::PlayerInput>()->move = {0.0f, 1.0f};
    w.advance(kWarmUp);
    for (auto _ : state) w.step();
}
BENCHMARK(BM_MazeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
