// Frame cost of the village's pursuers: six of them chasing the player through a block of houses on a
// navigation mesh, the bar full, the player's body circling the square so that the chase never ends; and
// the same block calmed by a quest, the pursuers on patrol. Run from the project root:
// build/release/bench/village/kz_bench_village
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/sim/sim_world.h"
#include "village/ai.h"
#include "village/game_controller.h"

namespace {

constexpr const char* kFixture = "tests/village/fixtures/core_chase.json";
// Past the first path checks: every pursuer is chasing.
constexpr double kWarmUp = 3.0;
// The player's circle round the square: radius [world units] and angular speed [radians per frame].
constexpr float kCircleRadius = 7.0f;
constexpr float kTurnPerFrame = 0.012f;

// Arg 1: the bar is full and every pursuer chases; 0: a quest holds the village calm and they patrol.
void BM_VillageChaseFrame(benchmark::State& state) {
    kz::LogCapture quiet;
    kz::Application::reset();
    kz::SimWorld w = kz::SimWorld::load(kFixture, 1);
    if (!w.ok()) {
        state.SkipWithError("the chase fixture did not load (run from the project root)");
        return;
    }
    if (state.range(0) == 0) w.find("Controller")->getComponent<GameController>()->questStarted();
    kz::Transform& player = w.find("Player")->transform();
    float angle = 0.0f;
    auto frame = [&] {
        angle += kTurnPerFrame;
        player.setPosition({kCircleRadius * std::sin(angle), 0.0f, -kCircleRadius * std::cos(angle)});
        w.step();
    };
    while (w.time() < kWarmUp) frame();
    for (auto _ : state) frame();

    int chasing = 0;
    for (AI* pursuer : w.world().findObjectsOfType<AI>()) chasing += pursuer->patrool ? 0 : 1;
    state.counters["chasing"] = chasing;
}
BENCHMARK(BM_VillageChaseFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
