// Frame cost of the nights at their busiest: the night wave of day 7 (15 zombies a group) hunting the
// player at the fire, Kuzdra out and hunting, the fire burning and the six grain plots growing. The player
// walks a small circle inside the fire's ring and takes no damage, so the hunt never ends. Run from the
// project root: build/release/bench/nights/kz_bench_nights
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/sim/sim_world.h"
#include "survival/nights/ai99_kuzdra.h"
#include "survival/nights/ai99_zombie.h"
#include "survival/nights/day_controller.h"
#include "survival/nights/hp_gg99.h"

namespace {

constexpr const char* kScene = "assets/scenes/nights.json";
constexpr int kBusiestDay = 7;
// The player's circle round the fire: centre, radius [world units] and angular speed [radians per frame].
constexpr float kFireX = 0.0f;
constexpr float kFireZ = 5.0f;
constexpr float kCircleRadius = 2.5f;
constexpr float kTurnPerFrame = 0.01f;
// Past the 22:00 wave and midnight, when Kuzdra comes out: every zombie has had its first hunting rolls.
constexpr double kWarmUp = 20.0;

int liveZombies(kz::SimWorld& w) {
    int live = 0;
    for (const AI99_Zombie* zombie : w.world().findObjectsOfType<AI99_Zombie>()) live += zombie->death ? 0 : 1;
    return live;
}

void BM_NightsWaveFrame(benchmark::State& state) {
    kz::LogCapture quiet;
    kz::Application::reset();
    kz::SimWorld w = kz::SimWorld::load(kScene, 1);
    if (!w.ok()) {
        state.SkipWithError("the nights scene did not load (run from the project root)");
        return;
    }
    DayController* clock = w.find("Clock")->getComponent<DayController>();
    // The hour before the wave of day 7, so that the wave comes with that day's extra zombies.
    clock->day = kBusiestDay;
    clock->time = DayController::kNightWaveHour - 1;
    w.step();
    clock->connectDiffDay();
    HP_GG99::instance->slindex = 0.0f;
    for (int plot = 0; plot < 6; ++plot) w.call("Camp/Plot" + std::to_string(plot), "KolosRost.Interact");
    // The first hour is left at once: the wave comes now; the next hour is midnight, twelve seconds on.
    w.step();
    clock->time = DayController::kNightWaveHour + 1;

    kz::Transform& player = w.find("Player")->transform();
    float angle = 0.0f;
    auto frame = [&] {
        angle += kTurnPerFrame;
        player.setPosition({kFireX + kCircleRadius * std::sin(angle), 0.02f, kFireZ - kCircleRadius * std::cos(angle)});
        w.step();
    };
    while (w.time() < kWarmUp) frame();
    if (!w.find("Enemies/Kuzdra")->getComponent<AI99_Kuzdra>()->moveToPlayer)
        state.SkipWithError("Kuzdra should be out hunting by now");
    for (auto _ : state) frame();
    state.counters["zombies"] = liveZombies(w);
}
BENCHMARK(BM_NightsWaveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
