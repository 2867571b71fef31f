/*
 * Checks NavMeshSurface from sources to mesh: which NavMeshSource components it gathers, how their
 * transforms shape the floor, when the mesh comes and goes, and how a saved bake stands in for a
 * new one. Most tests set up objects, call step so that the surface bakes, then query the mesh;
 * later changes take effect through BuildNavMesh or another step. Problems are expected in the log
 * under the object's name rather than as return values. The tests of saved files use a scratch
 * assets folder and often two worlds in turn, one to write and one to read.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/nav_mesh_surface.h"
#include "tests/platform/nav/nav_test_scenes.h"

namespace kz::test {
namespace {

size_t navErrors(const LogCapture& log) {
    size_t n = 0;
    // Each comparison adds 0 or 1, so this counts the entries that match both level and tag.
    for (const LogEntry& e : log.entries()) n += e.level == LogLevel::Error && e.tag == "nav";
    return n;
}

TEST(NavMeshSurfaceScene, ASceneBakesAtLoadAndItsAgentWalksRoundTheWall) {
    LogCapture log;
    SimWorld sim = SimWorld::load("tests/platform/nav/fixtures/yard.json");
    ASSERT_TRUE(sim.ok()) << sim.errors();
    // The surface bakes during this step, so the agent has no mesh to plan on before it.
    sim.step();
    EXPECT_TRUE(log.contains("\"Yard\": NavMeshSurface: baked"));
    auto* agent = sim.find("Walker")->getComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    std::vector<Vector3> trail;
    // The agent drops its path on arrival, which ends the loop. The limit of 600 steps makes an
    // agent that never arrives fail the check below instead of hanging the test.
    for (int i = 0; i < 600 && agent->hasPath(); ++i) {
        sim.step();
        trail.push_back(agent->transform().position());
    }
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(Vector3::Distance(agent->transform().position(), {0, 0, 5}), 0.05f);
    // Looks at the whole trail, since an agent that cut through the wall would end at the same
    // place.
    EXPECT_FALSE(crossesWall(trail));
    EXPECT_EQ(navErrors(log), 0u);
}

// A surface with a floor below it, and a walkable island at (30, 0, 0) that is
// not below it, on layer 8.
class NavMeshSurfaceSources : public NavWorldTest {
protected:
    // The floor is a child of the surface's object and the island is not, which is what sets them
    // apart when only children are collected. Both boxes are 0.2 thick and centred at -0.1, so
    // their tops are at y = 0. The island spans x from 27 to 33, well away from the floor's edge
    // at 10.
    NavMeshSurfaceSources()
        : surfaceObject_(world().createObject("Yard")),
          islandObject_(world().createObject("Island")),
          surface_(*surfaceObject_.addComponent<NavMeshSurface>()),
          island_(*islandObject_.addComponent<NavMeshSource>()) {
        GameObject& floor = world().createObject("Floor", &surfaceObject_.transform());
        floor.transform().setPosition({0, -0.1f, 0});
        floor.addComponent<NavMeshSource>()->size = {20, 0.2f, 20};
        islandObject_.layer = 8;
        islandObject_.transform().setPosition({30, -0.1f, 0});
        island_.size = {6, 0.2f, 6};
    }
    // The short reach can only touch the island itself, so a miss means that it was not baked.
    bool islandWalkable() {
        NavMeshHit hit;
        return NavMesh::SamplePosition({30, 0, 0}, hit, 0.2f);
    }

    // The objects are declared before the components because members are initialised in this
    // order, and the components are made from the objects.
    GameObject& surfaceObject_;
    GameObject& islandObject_;
    NavMeshSurface& surface_;
    NavMeshSource& island_;
};

// One change to the surface or the island, and whether the island should be in the next bake.
struct SourceCase {
    const char* name;
    std::function<void(NavMeshSurface&, GameObject& island)> change;
    bool islandBaked;
};

TEST_F(NavMeshSurfaceSources, TheSurfaceBakesTheSourcesItIsAskedTo) {
    const std::vector<SourceCase> cases = {
        {"all sources", [](NavMeshSurface&, GameObject&) {}, true},
        {"children only",
         [](NavMeshSurface& s, GameObject&) { s.collectObjects = NavMeshCollectObjects::Children; }, false},
        {"layer left out", [](NavMeshSurface& s, GameObject&) { s.layerMask = ~(1 << 8); }, false},
        {"source disabled",
         [](NavMeshSurface&, GameObject& i) { i.getComponent<NavMeshSource>()->setEnabled(false); }, false},
        {"source hidden", [](NavMeshSurface&, GameObject& i) { i.setActive(false); }, false},
        {"source blocking only",
         [](NavMeshSurface&, GameObject& i) { i.getComponent<NavMeshSource>()->walkable = false; }, false},
    };
    step();
    for (const SourceCase& c : cases) {
        // Undoes whatever the case before has changed; without this a disabled or hidden island
        // would carry over and the later cases would prove nothing.
        surface_.collectObjects = NavMeshCollectObjects::All;
        // All bits set lets every layer in. The case that leaves a layer out clears only bit 8,
        // the island's layer, so the floor on another layer stays.
        surface_.layerMask = -1;
        islandObject_.setActive(true);
        island_.setEnabled(true);
        island_.walkable = true;
        c.change(surface_, islandObject_);
        // Bakes at once, so the queries below need no step.
        surface_.BuildNavMesh();
        EXPECT_EQ(islandWalkable(), c.islandBaked) << c.name;
        NavMeshHit hit;
        // Guards against a bake that failed altogether, which would also make the island
        // disappear.
        EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.2f)) << c.name << ": the floor is always there";
    }
}

TEST_F(NavMeshSurfaceSources, SourcesAreMovedTurnedAndScaledByTheirTransforms) {
    // The island turned into a ramp of 30 degrees, stretched and mirrored: still floor.
    islandObject_.transform().setLocalEulerAngles({30, 0, 0});
    // The stretch makes the plane 4 * 1.5 = 6 long. Tilted by 30 degrees it covers about 5.2 along
    // z, so the samples at -1.5 and 1.5 are well inside. The negative x scale reverses the
    // triangles' winding, which must not turn the floor face down.
    islandObject_.transform().setLocalScale({-1, 1, 1.5f});
    island_.shape = NavMeshSourceShape::Plane;
    island_.size = {6, 0, 4};
    step();
    NavMeshHit hit;
    // Turned about x, the far end goes down: y = -0.1 - tan(30) z.
    const float slope = std::tan(30 * Mathf::Deg2Rad);
    for (float z : {-1.5f, 1.5f}) {
        // At z = 1.5 the ramp is at -0.1 - 0.87 = -0.97, and at z = -1.5 it is at 0.77.
        ASSERT_TRUE(NavMesh::SamplePosition({30, -0.1f - z * slope, z}, hit, 0.3f)) << z;
        // The nearest point may have shifted along the slope, so its height is compared with the
        // ramp at its own z.
        EXPECT_NEAR(hit.position.y, -0.1f - slope * hit.position.z, 0.2f) << z;
    }
}

TEST_F(NavMeshSurfaceSources, AMeshSourceBakesItsTriangles) {
    island_.shape = NavMeshSourceShape::Mesh;
    // Wound so that both triangles face up; the order of the corners matters for a mesh source as
    // it does for bare triangles.
    island_.vertices = {{-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -3}};
    island_.triangles = {0, 1, 2, 0, 2, 3};
    // The triangles lie at the object's own height, so it goes to y = 0; the box's centre had to
    // be 0.1 lower.
    islandObject_.transform().setPosition({30, 0, 0});
    step();
    EXPECT_TRUE(islandWalkable());
}

TEST_F(NavMeshSurfaceSources, AMalformedSourceIsNamedAndLeftOut) {
    island_.shape = NavMeshSourceShape::Mesh;
    island_.vertices = {{-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}};
    island_.triangles = {0, 1, 9};
    step();
    EXPECT_TRUE(
        log_.contains("\"Island\": NavMeshSource.triangles: triangle index [2] = 9 is out of range "
                      "(3 vertices); left out of the bake"));
    EXPECT_FALSE(islandWalkable());
    NavMeshHit hit;
    // One bad source does not spoil the bake: the floor is still there.
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.2f));
}

TEST_F(NavMeshSurfaceSources, ABadSettingIsNamedAndNothingIsBaked) {
    surface_.agentRadius = -1.0f;
    step();
    EXPECT_TRUE(log_.contains("\"Yard\": NavMeshSurface.agentRadius -1.000000 is out of range"));
    // A bad setting stops the whole bake, unlike a bad source, which is only left out.
    EXPECT_FALSE(nav().hasNavMesh());
}

TEST_F(NavMeshSurfaceSources, AHiddenOrDisabledSurfaceTakesItsMeshAway) {
    step();
    ASSERT_TRUE(nav().hasNavMesh());
    surface_.setEnabled(false);
    // The mesh goes as soon as the surface is disabled, with no step between; getting it back
    // takes one.
    EXPECT_FALSE(nav().hasNavMesh());
    surface_.setEnabled(true);
    step();
    EXPECT_TRUE(nav().hasNavMesh());
    surfaceObject_.setActive(false);
    EXPECT_FALSE(nav().hasNavMesh());
}

TEST_F(NavMeshSurfaceSources, BuildNavMeshBakesTheSourcesAsTheyStandNow) {
    GameObject& wall = world().createObject("Wall", &surfaceObject_.transform());
    // The wall spans x from -10 to 6, so it reaches the floor's edge on one side and leaves a way
    // round only past x = 6.
    wall.transform().setPosition({-2, 1, 0});
    auto* source = wall.addComponent<NavMeshSource>();
    source->size = {16, 2, 0.5f};
    source->walkable = false;
    step();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_GT(path.corners.size(), 2u);
    // Far beyond the floor, which ends at z = 10. The move alone is not enough; the bake after it
    // picks up the new place.
    wall.transform().setPosition({-2, 1, 30});
    surface_.BuildNavMesh();
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.corners.size(), 2u) << "straight across now";
}

// Surfaces in a world whose assets live in a scratch folder.
class NavMeshSurfaceBakedFile : public ::testing::Test {
protected:
    NavMeshSurfaceBakedFile()
        : root_(std::filesystem::temp_directory_path() / ("kz_nav_assets_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root_ / "scenes");
        // An empty list of scenes, so that worlds opened on this folder start without objects from
        // a scene.
        std::ofstream(root_ / "scenes" / "build.json") << R"({"scenes": []})";
    }
    ~NavMeshSurfaceBakedFile() override { std::filesystem::remove_all(root_); }

    SimWorld world() {
        SimWorld::Options options;
        options.assetsRoot = root_;
        return SimWorld(std::move(options));
    }
    // A surface over a 20 x 20 floor, or with no sources at all.
    static NavMeshSurface& addYard(SimWorld& sim, const std::string& bakedFile, bool withFloor) {
        // The surface belongs to the world, so the reference returned is good only while sim
        // lives.
        GameObject& yard = sim.world().createObject("Yard");
        auto* surface = yard.addComponent<NavMeshSurface>();
        surface->bakedFile = bakedFile;
        if (withFloor) {
            GameObject& floor = sim.world().createObject("Floor", &yard.transform());
            floor.transform().setPosition({0, -0.1f, 0});
            floor.addComponent<NavMeshSource>()->size = {20, 0.2f, 20};
        }
        return *surface;
    }

    LogCapture log_;
    std::filesystem::path root_;
};

TEST_F(NavMeshSurfaceBakedFile, ASavedBakeIsLoadedInsteadOfBaking) {
    {
        // This world ends with the block, so the second one below cannot lean on its mesh and has
        // only the file.
        SimWorld sim = world();
        NavMeshSurface& surface = addYard(sim, "navmesh/yard.navmesh", true);
        sim.step();
        surface.saveBakedFile();
        EXPECT_TRUE(std::filesystem::exists(root_ / "navmesh" / "yard.navmesh"));
        surface.bakedFile.clear();
        surface.saveBakedFile();
        EXPECT_TRUE(log_.contains("\"Yard\": NavMeshSurface.bakedFile: \"\" is not a file inside assets/"));
    }
    // The first world logged its own bake, which would make the check for a bake below fail.
    log_.clear();
    SimWorld sim = world();
    // With no floor there is nothing to bake, so a mesh in this world must come from the file.
    addYard(sim, "navmesh/yard.navmesh", false);
    sim.step();
    EXPECT_FALSE(log_.contains("baked")) << "nothing to bake from, and no need";
    EXPECT_EQ(navErrors(log_), 0u);
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {5, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshSurfaceBakedFile, ABakeWithOtherSettingsIsUsedWithAWarning) {
    {
        SimWorld sim = world();
        addYard(sim, "yard.navmesh", true);
        sim.step();
        sim.world().findObjectOfType<NavMeshSurface>()->saveBakedFile();
    }
    SimWorld sim = world();
    // Differs from the radius the file was baked with. There are no sources here either, so having
    // a mesh at the end shows that the file was used in spite of the warning.
    addYard(sim, "yard.navmesh", false).agentRadius = 0.3f;
    sim.step();
    EXPECT_TRUE(log_.contains("was baked with other settings than this surface has"));
    EXPECT_TRUE(sim.world().service<NavWorld>().hasNavMesh());
}

// A bakedFile value that cannot be used, and a fragment of the complaint expected in the log.
struct BadFileCase {
    const char* name;
    const char* bakedFile;
    const char* message;
};

TEST_F(NavMeshSurfaceBakedFile, ABadBakedFileIsReportedAndTheSceneBakedInstead) {
    std::ofstream(root_ / "garbage.navmesh") << "GARBAGE";
    // The first two names are inside the assets but fail when read; the last two are turned down
    // for where they point.
    const std::vector<BadFileCase> cases = {
        {"missing", "missing.navmesh", "missing.navmesh: cannot open the file"},
        {"garbage", "garbage.navmesh",
         "garbage.navmesh: not a navigation mesh file; baking the scene instead"},
        {"leaves the assets", "../outside.navmesh", "\"../outside.navmesh\" is not a file inside assets/"},
        {"absolute", "/etc/passwd", "\"/etc/passwd\" is not a file inside assets/"},
    };
    for (const BadFileCase& c : cases) {
        // Messages from the case before would otherwise satisfy the checks of this one.
        log_.clear();
        SimWorld sim = world();
        // The floor gives the surface something to bake once the file has failed.
        addYard(sim, c.bakedFile, true);
        sim.step();
        EXPECT_TRUE(log_.contains(std::string("\"Yard\": NavMeshSurface.bakedFile: "))) << c.name;
        EXPECT_TRUE(log_.contains(c.message)) << c.name;
        EXPECT_TRUE(log_.contains("baked")) << c.name;
        // No file was usable, so this mesh can only come from baking the scene.
        EXPECT_TRUE(sim.world().service<NavWorld>().hasNavMesh()) << c.name;
    }
}

}  // namespace
}  // namespace kz::test
