/*
 * Bakes small scenes and hand-made polygon sets into navigation meshes and checks the outcome from
 * outside, mostly through the static NavMesh queries. The usual route is geometry into a bake, the
 * bake into useMesh, then CalculatePath or SamplePosition, so useMesh has to come before a test's
 * first query. Tests of refusals call NavMeshBuilder or NavMeshGeometry directly, without a world:
 * an empty result means failure and the error string carries the reason. Positions on a baked mesh
 * are compared with some slack, because a bake rounds the geometry to cells.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/quaternion.h"
#include "tests/platform/nav/nav_test_scenes.h"

namespace kz::test {
namespace {

using NavMeshBake = NavWorldTest;

TEST_F(NavMeshBake, TheWayPastAWallGoesRoundItsEnd) {
    useMesh(bake(yardWithWall()));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start, goal and at least one turn between them; two corners alone would be a straight line
    // through the wall.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_FALSE(crossesWall(path.corners));
    // Round the end at x = 6, kept an agent radius clear of it, and no further.
    float widest = 0.0f;
    for (const Vector3& c : path.corners) widest = std::max(widest, c.x);
    EXPECT_GT(widest, 6.4f);
    EXPECT_LT(widest, 7.3f);
    // Two legs by way of (7, 0) measure 2 * hypot(7, 5) = 17.2, so with the slack a path may be
    // 17.7 long. A detour much beyond the wall's end fails here.
    EXPECT_LT(path.length(), 2.0f * std::hypot(7.0f, 5.0f) + 0.5f);
}

TEST_F(NavMeshBake, KeepsTheAgentRadiusClearOfWalls) {
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.8f;
    useMesh(bake(yardWithWall(), settings));
    NavMeshHit hit;
    // The wall's face is at z = 0.25; nothing walkable lies within the radius of it.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0.6f}, hit, 0.3f));
    // The short reach above stops at z = 0.9, before the mesh edge expected near 0.25 + 0.8 =
    // 1.05. This longer one gets there, and the near side wins: its edge is about 0.45 away, the
    // edge behind the wall about 1.65. The 0.05 below allows for rounding to cells.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0.6f}, hit, 2.0f));
    EXPECT_GE(hit.position.z, 0.25f + 0.8f - 0.05f);
}

// A square floor tilted by angle about the x axis, and the slope limit it is baked with, both in
// degrees.
struct SlopeCase {
    float angle;
    float maxSlope;
    bool walkable;
};

class NavMeshBakeSlope : public ::testing::TestWithParam<SlopeCase> {};

// Builds the ramp from bare triangles rather than a box, so there is one face and its winding
// matters. Untilted, the edges from corner 0 are (0, 0, 10) and (10, 0, 10), whose cross product
// points along +y: the face looks up. A reversed corner order would turn the floor into a ceiling.
TEST_P(NavMeshBakeSlope, FloorSteeperThanTheSlopeLimitIsNotWalkable) {
    const SlopeCase c = GetParam();
    const Quaternion tilt = Quaternion::Euler(c.angle, 0.0f, 0.0f);
    std::vector<Vector3> corners;
    for (Vector3 local : {Vector3(-5, 0, -5), Vector3(-5, 0, 5), Vector3(5, 0, 5), Vector3(5, 0, -5)})
        corners.push_back(tilt * local);
    NavMeshGeometry ramp;
    std::string error;
    ASSERT_TRUE(ramp.addTriangles(corners, std::vector<int>{0, 1, 2, 0, 2, 3}, true, error)) << error;
    NavMeshBuildSettings settings;
    settings.agentMaxSlope = c.maxSlope;
    NavMeshData data = NavMeshBuilder::Bake(ramp, settings, error);
    EXPECT_EQ(!data.empty(), c.walkable) << error;
    // An empty mesh could also come from refused settings, so the reason is checked too: the ramp
    // must have been rejected as ground.
    if (!c.walkable) {
        EXPECT_NE(error.find("nothing is walkable"), std::string::npos) << error;
    }
}

// The 30 degree ramp appears under limits of 45 and 20, so the setting decides and not a fixed
// angle. The -30 case shows that the direction of the tilt does not matter.
INSTANTIATE_TEST_SUITE_P(Slopes, NavMeshBakeSlope,
                         ::testing::Values(SlopeCase{0, 45, true}, SlopeCase{30, 45, true},
                                           SlopeCase{40, 45, true}, SlopeCase{50, 45, false},
                                           SlopeCase{30, 20, false}, SlopeCase{-30, 45, true}));

struct StepCase {
    float height;
    bool reachable;
};

// NavWorldTest already brings the gtest Test base, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class NavMeshBakeStep : public NavWorldTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(NavMeshBakeStep, StepsUpToTheClimbLimitConnectTheFloors) {
    NavMeshGeometry g;
    // Centred at -0.1 and 0.2 thick, so the walking surface is at y = 0.
    g.addBox({0, -0.1f, 0}, {20, 0.2f, 20}, true);
    // A 6 x 6 platform in the middle, its top at the step's height.
    const float h = GetParam().height;
    // The centre and height put the top at h and the bottom at -0.2 whatever h is. For h = 0.6 the
    // centre is 0.2 and the height 0.8, which spans -0.2 to 0.6, so no gap opens between platform
    // and floor.
    g.addBox({0, h / 2.0f - 0.1f, 0}, {6, h + 0.2f, 6}, true);
    NavMeshBuildSettings settings;
    settings.agentMaxClimb = 0.4f;
    useMesh(bake(g, settings));
    NavMeshPath path;
    // Succeeds for the high steps as well: the platform's top is walkable in itself, so the goal
    // is on the mesh and only the status tells whether it can be reached.
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, -8}, {0, h, 0}, path));
    EXPECT_EQ(path.status,
              GetParam().reachable ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial);
}

// Two heights below the climb limit of 0.4 and two above it, none on the limit itself, where
// rounding to cells could decide the result.
INSTANTIATE_TEST_SUITE_P(Steps, NavMeshBakeStep,
                         ::testing::Values(StepCase{0.2f, true}, StepCase{0.35f, true}, StepCase{0.6f, false},
                                           StepCase{1.2f, false}));

TEST_F(NavMeshBake, FloorUnderALowCeilingIsNotWalkable) {
    NavMeshGeometry g;
    g.addBox({0, -0.1f, 0}, {20, 0.2f, 20}, true);
    // A slab 1.5 up over x in [-2, 2]: too low for a 2-high agent.
    g.addBox({0, 1.6f, 0}, {4, 0.2f, 20}, false);
    useMesh(bake(g));
    NavMeshHit hit;
    // The slab covers x from -2 to 2, so the nearest open floor is at least 2 away and a reach of
    // 1 finds nothing. The slab's own top, at 1.7, is out of reach too and was added as not
    // walkable.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f));
    EXPECT_TRUE(NavMesh::SamplePosition({6, 0, 0}, hit, 0.1f));
}

// One way to spoil default settings, with a fragment that the error must contain.
struct BakeErrorCase {
    const char* name;
    std::function<void(NavMeshBuildSettings&)> change;
    const char* message;
};

// Each case alters one field of fresh default settings over a sound floor, so that field is the
// only cause of the refusal. The huge grid has valid values but too many cells: 60 / 0.01 is 6000
// along each side, 36 million in all.
TEST(NavMeshBakeErrors, BadSettingsAndGeometryAreRefusedWithTheReason) {
    const std::vector<BakeErrorCase> cases = {
        {"negative radius", [](NavMeshBuildSettings& s) { s.agentRadius = -1; }, "agentRadius"},
        {"zero height", [](NavMeshBuildSettings& s) { s.agentHeight = 0; }, "agentHeight"},
        {"vertical slope", [](NavMeshBuildSettings& s) { s.agentMaxSlope = 95; }, "agentMaxSlope"},
        {"zero cells", [](NavMeshBuildSettings& s) { s.cellSize = 0; }, "cellSize"},
        {"NaN cells", [](NavMeshBuildSettings& s) { s.cellHeight = std::nanf(""); }, "cellHeight"},
        {"huge grid", [](NavMeshBuildSettings& s) { s.cellSize = 0.01f; }, "use a larger cellSize"},
    };
    for (const BakeErrorCase& c : cases) {
        NavMeshBuildSettings settings;
        c.change(settings);
        std::string error;
        NavMeshGeometry g;
        g.addBox({0, -0.1f, 0}, {60, 0.2f, 60}, true);
        EXPECT_TRUE(NavMeshBuilder::Bake(g, settings, error).empty()) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_TRUE(NavMeshBuilder::Bake(NavMeshGeometry{}, {}, error).empty());
    EXPECT_NE(error.find("no geometry"), std::string::npos) << error;
    NavMeshGeometry walls;
    // There is geometry here, but none of it may be walked on, which has to give a different
    // reason from having no geometry.
    walls.addBox({0, 1, 0}, {10, 2, 10}, false);
    EXPECT_TRUE(NavMeshBuilder::Bake(walls, {}, error).empty());
    EXPECT_NE(error.find("nothing is walkable"), std::string::npos) << error;
}

TEST(NavMeshGeometry, MalformedTrianglesAreRefusedWhole) {
    NavMeshGeometry g;
    std::string error;
    const std::vector<Vector3> verts = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    // The first two indices are valid and only the last is not; the message gives its place in the
    // list and its value.
    EXPECT_FALSE(g.addTriangles(verts, std::vector<int>{0, 1, 3}, true, error));
    EXPECT_NE(error.find("[2] = 3 is out of range (3 vertices)"), std::string::npos) << error;
    EXPECT_FALSE(g.addTriangles(verts, std::vector<int>{0, 1}, true, error));
    EXPECT_NE(error.find("not a multiple of 3"), std::string::npos) << error;
    // Neither call may leave vertices behind, or later triangles would be added to a half-filled
    // geometry.
    EXPECT_TRUE(g.empty());
    EXPECT_EQ(g.vertexCount(), 0);
}

TEST(NavMeshGeometry, BoxFacesPointOutwardsEvenFromMirroredCorners) {
    // The same box with its corners listed mirrored in x: faces must still point out,
    // so its top bakes walkable either way.
    for (float mirror : {1.0f, -1.0f}) {
        std::array<Vector3, 8> corners;
        // The bits of i choose the side on each axis: bit 0 for x, bit 1 for y, bit 2 for z.
        // Corner 5 is binary 101, so it lies at (3, -0.2, 3), and at (-3, -0.2, 3) when mirrored.
        for (int i = 0; i < 8; ++i)
            corners[i] = {(i & 1 ? 3.0f : -3.0f) * mirror, i & 2 ? 0.0f : -0.2f, i & 4 ? 3.0f : -3.0f};
        NavMeshGeometry g;
        g.addBox(corners, true);
        std::string error;
        EXPECT_FALSE(NavMeshBuilder::Bake(g, {}, error).empty()) << "mirror " << mirror << ": " << error;
    }
}

using NavMeshPolygons = NavWorldTest;

TEST_F(NavMeshPolygons, EveryConvexPolygonIsKeptAsOne) {
    NavMeshData data = gridMesh(10, 10, [](int x, int z) { return x == 5 && z < 8; });
    // Column 5 loses its cells for z = 0 to 7, which leaves 92 quads, none merged or cut. The
    // blocked cells are inside the grid, so the bounds still span all of it.
    EXPECT_EQ(data.polygonCount(), 100 - 8);
    EXPECT_EQ(data.boundsMin(), Vector3(0, 0, 0));
    EXPECT_EQ(data.boundsMax(), Vector3(10, 0, 10));
}

// The parameter is handed to gridMesh as the turning direction of its quads.
class NavMeshPolygonWinding : public NavWorldTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NavMeshPolygonWinding, PathsGoRoundBlockedCellsWhicheverWayQuadsTurn) {
    // A wall of blocked cells at x = 5 with a gap at the far end (z >= 8).
    useMesh(gridMesh(
        10, 10, [](int x, int z) { return x == 5 && z < 8; }, GetParam()));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({2.5f, 0, 1.5f}, {8.5f, 0, 1.5f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // String-pulled: straight to the two corners of the gap and down again.
    ASSERT_EQ(path.corners.size(), 4u);
    // These polygons are not shrunk by an agent radius as a bake's floor is, so the path touches
    // the corners of the blocked column exactly: up to (5, 8), across to (6, 8), then down to the
    // goal.
    EXPECT_NEAR(path.corners[1].x, 5.0f, 0.01f);
    EXPECT_NEAR(path.corners[1].z, 8.0f, 0.01f);
    EXPECT_NEAR(path.corners[2].x, 6.0f, 0.01f);
    EXPECT_NEAR(path.corners[2].z, 8.0f, 0.01f);
    EXPECT_NEAR(path.corners.back().x, 8.5f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Windings, NavMeshPolygonWinding, ::testing::Bool());

TEST_F(NavMeshPolygons, PolygonsOfMoreThanSixVerticesAreSplitAndStayConnected) {
    // An octagon of radius 4 at the origin, with a square attached to two opposite edges.
    std::vector<Vector3> v;
    for (int i = 0; i < 8; ++i) {
        const float a = (22.5f + 45.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
        v.emplace_back(std::round(4 * std::cos(a) * 100) / 100, 0.0f,
                       std::round(4 * std::sin(a) * 100) / 100);
    }
    // Vertices 7 and 0 lie at +x, 3 and 4 at -x.
    const int right = static_cast<int>(v.size());
    // The new vertices lie 3 outside the octagon's edge. The quad made of them reuses indices 7
    // and 0, and on the other side 3 and 4, so neighbours share whole edges.
    v.push_back({v[0].x + 3, 0, v[0].z});
    v.push_back({v[7].x + 3, 0, v[7].z});
    const int left = static_cast<int>(v.size());
    v.push_back({v[3].x - 3, 0, v[3].z});
    v.push_back({v[4].x - 3, 0, v[4].z});
    const std::vector<int> indices = {0, 1, 2, 3, 4, 5, 6, 7, 7, right + 1, right, 0, 3, left, left + 1, 4};
    std::string error;
    // The sizes cut the flat index list into runs: the first 8 indices are the octagon, the next 4
    // the right quad, the last 4 the left one.
    NavMeshData data = NavMeshBuilder::FromPolygons(v, indices, std::vector<int>{8, 4, 4}, {}, error);
    ASSERT_TRUE(error.empty()) << error;
    // Three polygons went in, so a higher count shows that the octagon was cut up.
    EXPECT_GT(data.polygonCount(), 3);
    useMesh(data);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({v[0].x + 1.5f, 0, 0}, {v[3].x - 1.5f, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start and goal lie in opposite quads on the line z = 0, so the path crosses the octagon's
    // inner cuts. A straight result shows that they connect and add no corners.
    EXPECT_EQ(path.corners.size(), 2u);
}

TEST_F(NavMeshPolygons, PolygonsMeetingAtACornerOnlyAreNotConnected) {
    // A checkerboard pair: cells (0, 0) and (1, 1) touch at one vertex.
    useMesh(gridMesh(2, 2, [](int x, int z) { return x != z; }));
    NavMeshPath path;
    // Both ends are on the mesh, so the query succeeds; the shared vertex at (1, 0, 1) is just no
    // way through.
    ASSERT_TRUE(NavMesh::CalculatePath({0.5f, 0, 0.5f}, {1.5f, 0, 1.5f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

struct PolygonErrorCase {
    const char* name;
    std::vector<Vector3> vertices;
    // Vertex numbers of all the polygons, one after another; sizes says how many belong to each.
    std::vector<int> indices;
    std::vector<int> sizes;
    const char* message;
};

TEST(NavMeshPolygonErrors, MalformedPolygonsAreRefusedWithTheReason) {
    const std::vector<Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    // Each entry breaks one rule. In the case that is not convex, the third vertex (1, 0, 0.5) is
    // dented inwards, so the outline turns the other way there. The one without area has three
    // vertices on a line.
    const std::vector<PolygonErrorCase> cases = {
        {"two vertices", square, {0, 1}, {2}, "polygon 0 has 2 vertices"},
        {"bad index", square, {0, 1, 7}, {3}, "polygon 0 names vertex 7 of 4"},
        {"negative index", square, {0, -1, 2}, {3}, "names vertex -1"},
        {"sizes do not add up", square, {0, 1, 2, 3}, {3}, "add up to 3 indices, but 4"},
        {"no area", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2}, {3}, "polygon 0 has no area"},
        {"not convex",
         {{0, 0, 0}, {2, 0, 0}, {1, 0, 0.5f}, {2, 0, 2}, {0, 0, 2}},
         {0, 1, 2, 3, 4},
         {5},
         "not convex"},
        {"too wide", {{0, 0, 0}, {20000, 0, 0}, {0, 0, 1}}, {0, 1, 2}, {3}, "larger cellSize"},
        {"not a number",
         {{0, 0, 0}, {std::nanf(""), 0, 0}, {0, 0, 1}},
         {0, 1, 2},
         {3},
         "vertex 1 is not a number"},
        {"nothing", {}, {}, {}, "no polygons"},
    };
    for (const PolygonErrorCase& c : cases) {
        std::string error;
        EXPECT_TRUE(NavMeshBuilder::FromPolygons(c.vertices, c.indices, c.sizes, {}, error).empty())
            << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
}  // namespace kz::test
