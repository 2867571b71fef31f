// Physics costs: a fixed step with trigger volumes and moving colliders, fast
// swept bodies, ray casts and character moves against scene size. Run: build/release/bench/kz_bench_physics
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace {

// Carries its collider round a circle every fixed step, the way gameplay moves a thrown pie.
class Circler : public kz::Behaviour {
public:
    kz::Vector3 centre;
    float radius = 1.5f;
    float phase = 0.0f;
    void fixedUpdate() override {
        phase += 3.0f * kz::Time::deltaTime();
        transform().setPosition(centre +
                                kz::Vector3(std::cos(phase) * radius, 0.0f, std::sin(phase) * radius));
    }
};

// Counts what comes in, as a gameplay trigger compares a tag.
class EnterCounter : public kz::Behaviour {
public:
    int enters = 0;
    void onTriggerEnter(kz::Collider& other) override { enters += other.compareTag("Player") ? 1 : 0; }
};

// Seconds per item per iteration (shown with an SI prefix: "n" is ns).
void perItem(benchmark::State& state, const char* name, int64_t items) {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(items) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Trigger spheres on a grid 3 units apart, and half as many colliders (no rigid
// body) circling through them: every mover meets a few triggers on each lap.
void buildTriggerField(kz::World& world, int triggers) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(triggers))));
    auto cell = [side](int i) {
        return kz::Vector3(3.0f * static_cast<float>(i % side), 0.0f, 3.0f * static_cast<float>(i / side));
    };
    for (int i = 0; i < triggers; ++i) {
        kz::GameObject& go = world.createObject("Trigger");
        go.transform().setPosition(cell(i));
        auto* sphere = go.addComponent<kz::SphereCollider>();
        sphere->radius = 0.75f;
        sphere->isTrigger = true;
        go.addComponent<EnterCounter>();
    }
    for (int i = 0; i < triggers / 2; ++i) {
        kz::GameObject& go = world.createObject("Mover");
        go.setTag("Player");
        go.addComponent<kz::SphereCollider>()->radius = 0.4f;
        auto* circler = go.addComponent<Circler>();
        circler->centre = cell(2 * i) + kz::Vector3(1.5f, 0.0f, 0.0f);
        circler->phase = static_cast<float>(i);
        go.transform().setPosition(circler->centre);
    }
}

void BM_FixedStepTriggers(benchmark::State& state) {
    kz::Time::reset();
    kz::LogCapture quiet;
    kz::World world;
    const int triggers = static_cast<int>(state.range(0));
    buildTriggerField(world, triggers);
    for (int i = 0; i < 50; ++i) world.step(0.02f);
    for (auto _ : state) world.step(0.02f);
    perItem(state, "per_collider", triggers + triggers / 2);
}
BENCHMARK(BM_FixedStepTriggers)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Pies at 30 m/s over the trigger field, in rows along x, each thrown again from
// its row's start once past the field. The second argument 1 makes them
// continuous, so that every step sweeps every pie; 0 is the discrete baseline.
class Rethrow : public kz::Behaviour {
public:
    kz::Vector3 start;
    float end = 0.0f;
    void fixedUpdate() override {
        if (transform().position().x < end) return;
        transform().setPosition(start);
        gameObject().getComponent<kz::Rigidbody>()->setVelocity({30, 0, 0});
    }
};

void BM_FixedStepContinuousBodies(benchmark::State& state) {
    kz::Time::reset();
    kz::LogCapture quiet;
    kz::World world;
    constexpr int kTriggers = 500;
    buildTriggerField(world, kTriggers);
    const int pies = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(kTriggers))));
    const float width = 3.0f * static_cast<float>(rows);
    for (int i = 0; i < pies; ++i) {
        kz::GameObject& go = world.createObject("Pie");
        // Along the rows of triggers, the pies of one row staggered behind each other.
        const kz::Vector3 start(-2.0f - 1.3f * static_cast<float>(i / rows), 0.0f,
                                3.0f * static_cast<float>(i % rows));
        go.transform().setPosition(start);
        go.addComponent<kz::SphereCollider>()->radius = 0.1f;
        auto* rb = go.addComponent<kz::Rigidbody>();
        rb->useGravity = false;
        rb->collisionDetectionMode = static_cast<kz::CollisionDetectionMode>(state.range(1));
        rb->setVelocity({30, 0, 0});
        auto* rethrow = go.addComponent<Rethrow>();
        rethrow->start = start;
        rethrow->end = width;
    }
    for (int i = 0; i < 50; ++i) world.step(0.02f);
    for (auto _ : state) world.step(0.02f);
    perItem(state, "per_pie", pies);
}
BENCHMARK(BM_FixedStepContinuousBodies)
    ->ArgsProduct({{50, 200}, {0, 1}})
    ->ArgNames({"pies", "continuous"})
    ->Unit(benchmark::kMicrosecond);

// The trigger field on a wide floor, ready for queries.
void buildQueryField(kz::World& world, int triggers) {
    buildTriggerField(world, triggers);
    kz::GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -1, 0});
    ground.addComponent<kz::BoxCollider>()->size = {400, 1, 400};
    world.step(0.02f);
}

// Times one query a call over the query field, its start sliding along x.
template <class Query>
void timeQueries(benchmark::State& state, const char* label, Query query) {
    kz::Time::reset();
    kz::LogCapture quiet;
    kz::World world;
    buildQueryField(world, static_cast<int>(state.range(0)));
    kz::RaycastHit hit;
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 40.0f ? 0.0f : x + 0.37f;
        benchmark::DoNotOptimize(query(x, hit));
    }
    perItem(state, label, 1);
}

void BM_Raycast(benchmark::State& state) {
    timeQueries(state, "per_ray", [](float x, kz::RaycastHit& hit) {
        return kz::Physics::Raycast({x, 5, -5}, {0.1f, -0.5f, 1}, hit);
    });
}
BENCHMARK(BM_Raycast)->Arg(500)->Arg(2000);

// A follow camera's cast: a short ball sweep back from its target, once a frame.
void BM_SphereCast(benchmark::State& state) {
    timeQueries(state, "per_cast", [](float x, kz::RaycastHit& hit) {
        return kz::Physics::SphereCast({x, 1.5f, 0}, 0.2f, {0.1f, 0.3f, -1}, hit, 6.0f);
    });
}
BENCHMARK(BM_SphereCast)->Arg(500)->Arg(2000);

void BM_CharacterMove(benchmark::State& state) {
    kz::Time::reset();
    kz::LogCapture quiet;
    kz::World world;
    buildTriggerField(world, static_cast<int>(state.range(0)));
    kz::GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -1.5f, 0});
    ground.addComponent<kz::BoxCollider>()->size = {400, 1, 400};
    kz::GameObject& player = world.createObject("Player");
    player.transform().setPosition({-2, 0.1f, -2});
    auto* capsule = player.addComponent<kz::CharacterController>();
    world.step(0.02f);
    float turn = 0.0f;
    for (auto _ : state) {
        turn += 0.05f;
        capsule->Move(kz::Vector3(std::cos(turn), 0.0f, std::sin(turn)) * 0.08f + kz::Vector3(0, -0.04f, 0));
    }
    perItem(state, "per_move", 1);
}
BENCHMARK(BM_CharacterMove)->Arg(500);

}  // namespace
