// Frame cost of the village's pursuers: six of them chasing the player through a block of houses on a
// navigation mesh, the bar full, the player's body circling the square so that the chase never ends; and
// the same block calmed by a quest, the pursuers on patrol; and the whole village scene at its busiest: every
// character about, the garden's task running with its 56 patches armed. Run from the project root:
// build/release/bench/village/kz_bench_village
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/vector3.h"
#include "platform/sim/sim_world.h"
#include "village/ai.h"
#include "village/game_controller.h"
#include "village/quest_manager.h"
#include "village/timer_miss.h"

namespace {

constexpr const char* kFixture = "tests/village/fixtures/core_chase.json";
// Past the first path checks: every pursuer is chasing.
constexpr double kWarmUp = 3.0;
// The player's circle round the square: radius [world units] and angular speed [radians per frame].
constexpr float kCircleRadius = 7.0f;
constexpr float kTurnPerFrame = 0.012f;

// Moves the player's body one step further round its circle about `centre`, then runs the frame.
void circleFrame(kz::SimWorld& w, kz::Transform& player, float& angle, const kz::Vector3& centre) {
    angle += kTurnPerFrame;
    player.setPosition(centre + kz::Vector3{kCircleRadius * std::sin(angle), 0.0f, -kCircleRadius * std::cos(angle)});
    w.step();
}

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
    auto frame = [&] { circleFrame(w, player, angle, {}); };
    while (w.time() < kWarmUp) frame();
    for (auto _ : state) frame();

    int chasing = 0;
    for (AI* pursuer : w.world().findObjectsOfType<AI>()) chasing += pursuer->patrool ? 0 : 1;
    state.counters["chasing"] = chasing;
}
BENCHMARK(BM_VillageChaseFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

constexpr const char* kVillage = "assets/scenes/village.json";
constexpr int kGardenTask = 4;
// The player's circle in the east field, by the tasks' lanes and within sight of the chaser's pen.
constexpr kz::Vector3 kField{30.0f, 0.02f, -30.0f};

// The village scene on level 2 with the garden's task running (its countdown long enough never to run out):
// both pursuers held on patrol by the task, the patrolling villagers, the walking stove, the penned chaser
// pressing toward the player, the ghost drifting at its post, the distant figure, the task markers and HUD.
void BM_VillageBusiestFrame(benchmark::State& state) {
    kz::LogCapture quiet;
    kz::Application::reset();
    kz::SimWorld w = kz::SimWorld::load(kVillage, 1);
    if (!w.ok()) {
        state.SkipWithError("the village scene did not load (run from the project root)");
        return;
    }
    w.store().setInt("sl", 2);
    QuestManager* board = w.find("QuestBoard")->getComponent<QuestManager>();
    board->randomize = false;
    board->questProgram = {kGardenTask};
    w.find("Quests/Quest4")->getComponent<TimerMiss>()->minutesBegin = 60.0f;
    w.step();
    board->startQuest(1);
    kz::Transform& player = w.find("Player")->transform();
    float angle = 0.0f;
    auto frame = [&] { circleFrame(w, player, angle, kField); };
    while (w.time() < kWarmUp) frame();
    for (auto _ : state) frame();
    state.counters["questRunning"] = board->questRunning() ? 1 : 0;
}
BENCHMARK(BM_VillageBusiestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
