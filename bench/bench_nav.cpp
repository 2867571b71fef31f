// Navigation costs: baking a field, building it from polygons, path queries,
// and the agents' frame against their number. Run: build/release/bench/kz_bench_nav
//
// The field: 100 x 100 with 20 box obstacles (4 x 4, 2 high) at
// x = 10 + (i % 5) * 20, z = 10 + (i / 5) * 25, and 40 waypoints at
// x = 5 + (j % 8) * 12.5, z = 5 + (j / 8) * 22. "grid" meshes it as 2 x 2 quads
// (cells near an obstacle left out), "baked" bakes it with the agent radius 0.5.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/nav_world.h"

namespace {

constexpr int kObstacles = 20;
constexpr int kWaypoints = 40;
constexpr int kGridCells = 50;
constexpr float kCell = 2.0f;
constexpr float kDt = 1.0f / 60.0f;
const kz::Vector3 kPlayer{50.0f, 0.0f, 50.0f};

kz::Vector3 obstacle(int i) {
    return {10.0f + (i % 5) * 20.0f, 0.0f, 10.0f + (i / 5) * 25.0f};
}
kz::Vector3 waypoint(int j) {
    return {5.0f + (j % 8) * 12.5f, 0.0f, 5.0f + (j / 8) * 22.0f};
}

kz::NavMeshGeometry fieldGeometry() {
    kz::NavMeshGeometry g;
    g.addBox({50.0f, -0.1f, 50.0f}, {100.0f, 0.2f, 100.0f}, true);
    for (int i = 0; i < kObstacles; ++i)
        g.addBox(obstacle(i) + kz::Vector3(0, 1, 0), {4.0f, 2.0f, 4.0f}, false);
    return g;
}

struct Grid {
    std::vector<kz::Vector3> vertices;
    std::vector<int> indices;
    std::vector<int> sizes;
};

Grid fieldGrid() {
    Grid grid;
    for (int iz = 0; iz <= kGridCells; ++iz)
        for (int ix = 0; ix <= kGridCells; ++ix) grid.vertices.emplace_back(kCell * ix, 0.0f, kCell * iz);
    for (int cz = 0; cz < kGridCells; ++cz)
        for (int cx = 0; cx < kGridCells; ++cx) {
            bool blocked = false;
            // The cell's open rectangle against each footprint grown by the radius.
            for (int i = 0; i < kObstacles && !blocked; ++i) {
                const kz::Vector3 o = obstacle(i);
                blocked = kCell * cx < o.x + 2.5f && kCell * cx + kCell > o.x - 2.5f &&
                          kCell * cz < o.z + 2.5f && kCell * cz + kCell > o.z - 2.5f;
            }
            if (blocked) continue;
            const int a = cz * (kGridCells + 1) + cx;
            grid.indices.insert(grid.indices.end(), {a, a + 1, a + kGridCells + 2, a + kGridCells + 1});
            grid.sizes.push_back(4);
        }
    return grid;
}

kz::NavMeshData fieldMesh(bool baked) {
    std::string error;
    kz::NavMeshData data;
    if (baked) {
        data = kz::NavMeshBuilder::Bake(fieldGeometry(), kz::NavMeshBuildSettings{}, error);
    } else {
        const Grid grid = fieldGrid();
        data = kz::NavMeshBuilder::FromPolygons(grid.vertices, grid.indices, grid.sizes, {}, error);
    }
    if (data.empty()) kz::Log::error("bench", error);
    return data;
}

// Seconds per item per iteration (shown with an SI prefix: "n" is ns).
benchmark::Counter perItem(benchmark::State& state, int64_t items) {
    return benchmark::Counter(static_cast<double>(items) * static_cast<double>(state.iterations()),
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BakeField(benchmark::State& state) {
    const kz::NavMeshGeometry geometry = fieldGeometry();
    int polygons = 0;
    for (auto _ : state) {
        std::string error;
        kz::NavMeshData data = kz::NavMeshBuilder::Bake(geometry, kz::NavMeshBuildSettings{}, error);
        polygons = data.polygonCount();
        benchmark::DoNotOptimize(data);
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BakeField)->Unit(benchmark::kMillisecond);

void BM_BuildFieldGrid(benchmark::State& state) {
    const Grid grid = fieldGrid();
    int polygons = 0;
    for (auto _ : state) {
        std::string error;
        kz::NavMeshData data =
            kz::NavMeshBuilder::FromPolygons(grid.vertices, grid.indices, grid.sizes, {}, error);
        polygons = data.polygonCount();
        benchmark::DoNotOptimize(data);
    }
    state.counters["polygons"] = polygons;
    if (polygons != 2220) state.SkipWithError("the grid should have 2220 quads");
}
BENCHMARK(BM_BuildFieldGrid)->Unit(benchmark::kMicrosecond);

// Paths from each waypoint to the player point and to another waypoint.
void BM_CalculatePath(benchmark::State& state) {
    kz::Time::reset();
    kz::World world;
    world.service<kz::NavWorld>().setNavMesh(fieldMesh(state.range(0) == 1));
    kz::NavMeshPath path;
    int64_t queries = 0;
    size_t corners = 0;
    for (auto _ : state) {
        for (int j = 0; j < kWaypoints; ++j) {
            kz::NavMesh::CalculatePath(waypoint(j), kPlayer, path);
            corners += path.corners.size();
            kz::NavMesh::CalculatePath(waypoint(j), waypoint((j * 7 + 13) % kWaypoints), path);
            corners += path.corners.size();
            queries += 2;
        }
    }
    benchmark::DoNotOptimize(corners);
    state.counters["per_query"] = benchmark::Counter(
        static_cast<double>(queries), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CalculatePath)->ArgName("baked")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// N agents walking between random waypoints, each picking a new one (and
// planning a path to it) once a second, staggered over the frames.
void runAgents(benchmark::State& state, bool moving, kz::ObstacleAvoidanceType avoidance) {
    kz::Time::reset();
    kz::Random::InitState(12345);
    const int n = static_cast<int>(state.range(0));
    kz::World world;
    world.service<kz::NavWorld>().setNavMesh(fieldMesh(state.range(1) == 1));
    std::vector<kz::NavMeshAgent*> agents;
    for (int k = 0; k < n; ++k) {
        kz::GameObject& object = world.createObject("Agent");
        object.transform().setPosition(waypoint(k % kWaypoints) + kz::Vector3(0.3f * (k % 7), 0.0f, 0.0f));
        agents.push_back(object.addComponent<kz::NavMeshAgent>());
        agents.back()->obstacleAvoidanceType = avoidance;
    }
    int64_t frame = 0;
    auto frameStep = [&] {
        if (moving)
            for (int k = 0; k < n; ++k)
                if ((frame + k) % 60 == 0)
                    agents[static_cast<size_t>(k)]->SetDestination(
                        waypoint(kz::Random::Range(0, kWaypoints)));
        world.step(kDt);
        ++frame;
    };
    // Five seconds first, so that the agents have spread out from their start points.
    for (int i = 0; i < 300; ++i) frameStep();
    for (auto _ : state) frameStep();
    state.counters["per_agent_frame"] = perItem(state, n);
}

kz::ObstacleAvoidanceType defaultAvoidance() {
    return kz::NavMeshAgent().obstacleAvoidanceType;
}

void BM_AgentsNavigate(benchmark::State& state) {
    runAgents(state, true, defaultAvoidance());
}
// Long runs, so that the measured frames are mostly agents spread over the field.
BENCHMARK(BM_AgentsNavigate)
    ->ArgNames({"agents", "baked"})
    ->ArgsProduct({{50, 100, 250, 500}, {0, 1}})
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

// 250 agents on the grid by avoidance quality, none (0) to high (4).
void BM_AgentsAvoidance(benchmark::State& state) {
    runAgents(state, true, static_cast<kz::ObstacleAvoidanceType>(state.range(2)));
}
BENCHMARK(BM_AgentsAvoidance)
    ->ArgNames({"agents", "baked", "avoidance"})
    ->ArgsProduct({{250}, {0}, {0, 1, 2, 3, 4}})
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

// The same agents standing still: the floor of their frame cost.
void BM_AgentsIdle(benchmark::State& state) {
    runAgents(state, false, defaultAvoidance());
}
BENCHMARK(BM_AgentsIdle)
    ->ArgNames({"agents", "baked"})
    ->ArgsProduct({{250, 500}, {0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Waves of pursuers: each iteration spawns 20 agents on the grid, sends them to
// the player point, walks them 30 frames and destroys them, beside 50 that stay.
// "capacity" is the crowd's room at the end: it must not grow with the waves.
void BM_AgentChurn(benchmark::State& state) {
    constexpr int kResidents = 50;
    constexpr int kWave = 20;
    constexpr int kWaveFrames = 30;
    kz::Time::reset();
    kz::World world;
    kz::NavWorld& nav = world.service<kz::NavWorld>();
    nav.setNavMesh(fieldMesh(false));
    for (int k = 0; k < kResidents; ++k) {
        kz::GameObject& object = world.createObject("Resident");
        object.transform().setPosition(waypoint(k % kWaypoints));
        object.addComponent<kz::NavMeshAgent>();
    }
    world.step(kDt);
    std::vector<kz::GameObject*> wave;
    for (auto _ : state) {
        for (int k = 0; k < kWave; ++k) {
            kz::GameObject& object = world.createObject("Pursuer");
            object.transform().setPosition(waypoint((k * 3) % kWaypoints));
            object.addComponent<kz::NavMeshAgent>();
            wave.push_back(&object);
        }
        world.step(kDt);
        for (kz::GameObject* object : wave) object->getComponent<kz::NavMeshAgent>()->SetDestination(kPlayer);
        for (int f = 0; f < kWaveFrames; ++f) world.step(kDt);
        for (kz::GameObject* object : wave) kz::Destroy(object);
        wave.clear();
        world.step(kDt);
    }
    state.counters["capacity"] = nav.agentCapacity();
    state.counters["per_pursuer"] = perItem(state, kWave);
    if (nav.agentCount() != kResidents) state.SkipWithError("the waves should be gone");
}
BENCHMARK(BM_AgentChurn)->Unit(benchmark::kMillisecond);
