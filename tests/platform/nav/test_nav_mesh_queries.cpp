/*
 * Asks the static NavMesh queries for paths, nearest points and rays on a baked yard with a wall
 * and a separate island, and checks both the return value and what is written to the output. The
 * fixture installs a fresh mesh before each test. Output objects are reused between calls in
 * places, to show that a failed query overwrites old results. The remaining tests cover a missing
 * world, a world without a mesh, and who may take a mesh away.
 */
#include <gtest/gtest.h>

#include "tests/platform/nav/nav_test_scenes.h"

namespace kz::test {
namespace {

class NavMeshQueries : public NavWorldTest {
protected:
    void SetUp() override { useMesh(bake(yardAndIsland())); }
};

TEST_F(NavMeshQueries, APathRunsFromTheStartToTheTargetOnTheMesh) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-4, 0, -4}, {-4, 0, -8}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_EQ(path.corners.size(), 2u) << "open floor: one straight leg";
    EXPECT_NEAR(Vector3::Distance(path.corners.front(), {-4, 0, -4}), 0.0f, 0.02f);
    EXPECT_NEAR(Vector3::Distance(path.corners.back(), {-4, 0, -8}), 0.0f, 0.02f);
    // From z = -4 to z = -8 on open floor.
    EXPECT_NEAR(path.length(), 4.0f, 0.02f);
}

TEST_F(NavMeshQueries, AGoalOnAnUnconnectedIslandGivesAPartialPath) {
    NavMeshPath path;
    // A partial path still counts as success; callers have to read the status to learn that the
    // goal was not reached.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {30, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // It ends at the yard's edge nearest the island, short of the goal.
    const Vector3 end = path.corners.back();
    // The goal lies on z = 0, so the closest point of the yard does too, a little inside its edge
    // because the mesh keeps clear of it.
    EXPECT_GT(end.x, 9.0f);
    EXPECT_LT(end.x, 10.0f);
    EXPECT_NEAR(end.z, 0.0f, 0.5f);
    EXPECT_FALSE(crossesWall(path.corners));
}

TEST_F(NavMeshQueries, EndsOffTheMeshGiveAnInvalidPathWithoutCorners) {
    struct Case {
        const char* name;
        Vector3 from, to;
    };
    // Just one end is off the mesh in each case. The last one is right above the floor, so height
    // counts against a match as well.
    const Case cases[] = {
        {"start far away", {100, 0, 100}, {0, 0, 5}},
        {"target far away", {0, 0, -5}, {0, 0, 100}},
        {"target high above", {0, 0, -5}, {0, 20, -5}},
    };
    NavMeshPath path;
    for (const Case& c : cases) {
        // A path left over from before must not survive a failed query.
        ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
        EXPECT_FALSE(NavMesh::CalculatePath(c.from, c.to, path)) << c.name;
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid) << c.name;
        EXPECT_TRUE(path.corners.empty()) << c.name;
    }
}

TEST_F(NavMeshQueries, ReusingAPathKeepsItsStorage) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    const Vector3* storage = path.corners.data();
    // The first path has to turn round the wall and so has more corners than this one's two. The
    // shorter path fits the existing storage, and the data pointer must not move.
    ASSERT_TRUE(NavMesh::CalculatePath({-4, 0, -4}, {-4, 0, -8}, path));
    EXPECT_EQ(path.corners.data(), storage);
}

TEST_F(NavMeshQueries, SamplePositionFindsTheNearestPointWithinReach) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({-4, 1, -4}, hit, 2.0f));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.02f);
    EXPECT_NEAR(hit.distance, 1.0f, 0.02f);
    EXPECT_EQ(hit.normal, Vector3::up());
    // The floor is 1 below the point, out of a reach of 0.5, and the hit flag left by the success
    // above must be cleared.
    EXPECT_FALSE(NavMesh::SamplePosition({-4, 1, -4}, hit, 0.5f));
    EXPECT_FALSE(hit.hit);
    // The point lies on the floor, yet a reach of zero or less finds nothing.
    EXPECT_FALSE(NavMesh::SamplePosition({-4, 0, -4}, hit, 0.0f));
    EXPECT_FALSE(NavMesh::SamplePosition({-4, 0, -4}, hit, -1.0f));
}

TEST_F(NavMeshQueries, RaycastStopsAtTheMeshEdgeInFrontOfAWall) {
    NavMeshHit hit;
    // True means that the ray was stopped before its target.
    EXPECT_TRUE(NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_LT(hit.position.z, -0.25f);
    EXPECT_GT(hit.position.z, -1.2f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
    // The ray starts at z = -5, so a stop at z = -0.75 would be 4.25 along it.
    EXPECT_NEAR(hit.distance, 5.0f + hit.position.z, 0.01f);
    EXPECT_FALSE(NavMesh::Raycast({-4, 0, -4}, {4, 0, -8}, hit));
    EXPECT_FALSE(hit.hit);
    // A ray that meets nothing reports its target as the position.
    EXPECT_NEAR(hit.position.x, 4.0f, 0.01f);
}

TEST(NavMeshWithoutMesh, QueriesFailSafely) {
    NavMeshPath path;
    NavMeshHit hit;
    {
        // A world, but nothing has made its navigation.
        SimWorld sim(SimWorld::Options{});
        EXPECT_EQ(NavWorld::current(), nullptr);
        EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
        EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f));
        // Navigation without a mesh.
        sim.world().service<NavWorld>();
        EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, path));
        // Without a mesh the ray counts as blocked at once, so it ends where it began.
        EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {1, 0, 1}, hit));
        EXPECT_EQ(hit.position, Vector3(0, 0, 0));
    }
    // The world is gone by now, so the query must not reach for the navigation it had.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, path));
}

TEST_F(NavMeshQueries, ClearingTheMeshTakesItAwayOnlyFromItsOwner) {
    GameObject& owner = world().createObject("Owner");
    GameObject& other = world().createObject("Other");
    // Replaces the mesh from SetUp and records who brought it.
    ASSERT_TRUE(nav().setNavMesh(bake(yardWithWall()), &owner));
    nav().clearNavMesh(&other);
    EXPECT_TRUE(nav().hasNavMesh());
    nav().clearNavMesh(&owner);
    EXPECT_FALSE(nav().hasNavMesh());
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    // An empty mesh is refused with a logged message.
    EXPECT_FALSE(nav().setNavMesh(NavMeshData{}));
    EXPECT_TRUE(log_.contains("cannot use an empty navigation mesh"));
}

}  // namespace
}  // namespace kz::test
