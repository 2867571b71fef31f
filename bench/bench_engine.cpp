// Engine costs: the frame loop against object count, routine resumes, scene
// loading, store writes and animators keying children. Run: build/release/bench/kz_bench_engine
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/store/store.h"

namespace {

// A typical gameplay object: a per-frame update and a periodic tick.
class Ticker : public kz::Behaviour {
public:
    float speed = 1.0f;
    int ticks = 0;
    void start() override { startRoutine(tick()); }
    void update() override {
        transform().setLocalPosition(transform().localPosition() +
                                     kz::Vector3(speed * kz::Time::deltaTime(), 0, 0));
    }

private:
    // Each tick ends by starting a fresh routine instead of looping, so the benchmark also pays
    // for creating one per period, about every sixth frame at 1/60 s.
    kz::Routine tick() {
        co_await kz::wait(0.1f);
        ++ticks;
        startRoutine(tick());
    }
};
// bigScene writes this type name and "speed" into its JSON, so a rename here must be made there
// too.
KZ_FIELDS(Ticker, speed, ticks)

// Resumed every frame: the cost of one routine resume.
class FrameWaiter : public kz::Behaviour {
public:
    void start() override { startRoutine(loop()); }

private:
    kz::Routine loop() {
        // Does nothing between waits and never finishes, which leaves the resume itself as the
        // component's work.
        for (;;) co_await kz::nextFrame();
    }
};
KZ_FIELDS(FrameWaiter)

// Reports seconds per object per iteration (shown with an SI prefix: "n" is ns).
void perObject(benchmark::State& state, int64_t objects) {
    // kIsRate divides the total by the measured time and kInvert turns the result over: 1000
    // objects over 500 iterations in 2 s is 250000 a second, shown as 4 us each.
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(objects) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameWithUpdatesAndRoutines(benchmark::State& state) {
    // The clock is static and outlives each World, so it is reset to keep an earlier benchmark's
    // time out of this one.
    kz::Time::reset();
    kz::World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.createObject("o").addComponent<Ticker>();
    // One step ahead of the loop keeps first-frame work out of the measurement.
    world.step(1.0f / 60.0f);
    for (auto _ : state) world.step(1.0f / 60.0f);
    perObject(state, n);
}
// If the cost grows in step with the object count, per_object stays level across these sizes.
BENCHMARK(BM_FrameWithUpdatesAndRoutines)->Arg(100)->Arg(1000)->Arg(10000);

// A value-changed event heard by N components, the way widgets tell gameplay.
class Hearer : public kz::Behaviour {
public:
    float heard = 0.0f;
    void onValue(float v) { heard += v; }
};
KZ_FIELDS(Hearer)

void BM_EventInvoke(benchmark::State& state) {
    kz::World world;
    // Declared after world and so destroyed before it, while the components it was given still
    // exist.
    kz::Event<float> changed;
    const int n = static_cast<int>(state.range(0));
    // Every Hearer sits on an object of its own and is added once, so one invoke makes n calls.
    for (int i = 0; i < n; ++i) changed.add(world.createObject("h").addComponent<Hearer>(), &Hearer::onValue);
    for (auto _ : state) changed.invoke(1.0f);
    perObject(state, n);
}
BENCHMARK(BM_EventInvoke)->Arg(1)->Arg(10)->Arg(100);

// An AI's lookups among a wave: a few tagged objects in a deep, mostly untagged world.
void BM_FindWithTag(benchmark::State& state) {
    kz::World world;
    const int n = static_cast<int>(state.range(0));
    kz::Transform* group = nullptr;
    for (int i = 0; i < n; ++i) {
        // i = 0 opens the first group, so the pointer is set before its first use. With n = 1000
        // there are 10 groups, 1000 children of which 20 are tagged Enemy, and one player: 1011
        // objects.
        if (i % 100 == 0) group = &world.createObject("group").transform();
        kz::GameObject& go = world.createObject("o", group);
        if (i % 50 == 0) go.setTag("Enemy");
    }
    world.createObject("player").setTag("Player");
    for (auto _ : state) {
        // The results are otherwise unused; DoNotOptimize stops the compiler from dropping them.
        benchmark::DoNotOptimize(world.findWithTag("Player"));
        benchmark::DoNotOptimize(world.findGameObjectsWithTag("Enemy"));
    }
}
BENCHMARK(BM_FindWithTag)->Arg(1000)->Arg(10000);

// Same shape as the frame benchmark, but its component has no update of its own, so routine
// resumes stand out.
void BM_RoutineResume(benchmark::State& state) {
    kz::Time::reset();
    kz::World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.createObject("w").addComponent<FrameWaiter>();
    world.step(1.0f / 60.0f);
    for (auto _ : state) world.step(1.0f / 60.0f);
    perObject(state, n);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000);

std::string bigScene(int objects) {
    std::string json = "{\"objects\": [";
    for (int i = 0; i < objects; ++i) {
        if (i) json += ",";
        json += "{\"id\": \"o" + std::to_string(i) + "\", \"transform\": {\"position\": [" +
                std::to_string(i) +
                ", 0, 1]}, \"components\": [{\"type\": \"Ticker\", \"fields\": {\"speed\": 2.5}}]";
        // Every tenth object is a root and the nine after it are its children: object 37 gets
        // parent "#o30". A parent is always written before its children.
        if (i % 10) json += ", \"parent\": \"#o" + std::to_string(i - i % 10) + "\"";
        json += "}";
    }
    return json + "]}";
}

void BM_SceneLoad5000(benchmark::State& state) {
    const std::string json = bigScene(5000);
    kz::LogCapture quiet;
    for (auto _ : state) {
        // A new world for every iteration, so each load starts empty; building and destroying the
        // world is part of the measured time.
        kz::World world;
        kz::SceneLoader loader(world, "assets/templates");
        kz::LoadedScene scene = loader.loadText(json, "bench.json");
        if (!scene.ok()) state.SkipWithError("scene did not load");
        benchmark::DoNotOptimize(scene.roots.data());
    }
    // Must equal the count passed to bigScene, or per_object is wrong.
    perObject(state, 5000);
}
BENCHMARK(BM_SceneLoad5000)->Unit(benchmark::kMillisecond);

// Shared by the file and memory benchmarks so that the two differ only in the store behind them.
// One iteration stands for one frame: its writes, then endFrame.
void storeWrites(benchmark::State& state, kz::Store& store) {
    int frame = 0;
    const int keys = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ++frame;
        // The same keys are rewritten with a new number every frame, so no write repeats the value
        // already held. Building the key strings is timed as well.
        for (int k = 0; k < keys; ++k) store.setInt("key" + std::to_string(k), frame);
        store.endFrame();
    }
    state.SetItemsProcessed(state.iterations() * keys);
}

void BM_StoreWritesPerFrameFile(benchmark::State& state) {
    kz::LogCapture quiet;
    auto dir = std::filesystem::temp_directory_path() / "kz_bench_store";
    // Clears what an interrupted run may have left, so the store doesn't open on old data.
    std::filesystem::remove_all(dir);
    {
        // The inner block ends the store's life before the directory is removed below.
        auto store = kz::Store::openFile(dir / "progress.db");
        storeWrites(state, *store);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreWritesPerFrameFile)->Arg(1)->Arg(10);

void BM_StoreWritesPerFrameMemory(benchmark::State& state) {
    auto store = kz::Store::openMemory();
    storeWrites(state, *store);
}
BENCHMARK(BM_StoreWritesPerFrameMemory)->Arg(10);

// Camera rigs bobbing as they walk: the state machine and a child's keys each frame.
void BM_HeadBobRigs(benchmark::State& state) {
    kz::Time::reset();
    kz::World world;
    std::string error;
    // Fetched once and shared by all rigs; if it fails, the benchmark is skipped with the loader's
    // message before any rig is built.
    const kz::AnimatorController headBob = kz::AnimatorController::get("head_bob", error);
    if (!headBob) return state.SkipWithError(error.c_str());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        kz::GameObject& rig = world.createObject("Rig");
        world.createObject("Camera", &rig.transform());
        auto* animator = rig.addComponent<kz::Animator>();
        animator->controller = headBob;
        // Alternates 1 and 2, so 100 rigs split into 50 with each value and don't all run on the
        // same input.
        animator->SetInteger("walk", 1 + i % 2);
    }
    world.step(1.0f / 60.0f);
    for (auto _ : state) world.step(1.0f / 60.0f);
    perObject(state, n);
}
BENCHMARK(BM_HeadBobRigs)->Arg(100)->Arg(1000);

}  // namespace
