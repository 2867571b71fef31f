#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/platform/physics/physics_test.h"

namespace kz {
namespace {

using test::PhysicsTest;

// A ball of radius 0.5 moving from (0, 1, 0) along +z.
class SphereCasts : public PhysicsTest {
protected:
    static constexpr float kRadius = 0.5f;

    // A unit box whose near face is at z = near, its left side at x = left - 0.5.
    BoxCollider& wallAt(float near, const std::string& name = "Wall", float left = -0.5f) {
        return box(name, {left + 0.5f, 1, near + 0.5f}, {1, 1, 1});
    }
    bool cast(RaycastHit& hit, float maxDistance = Mathf::Infinity,
              int mask = Physics::kDefaultRaycastLayers) {
        return Physics::SphereCast({0, 1, 0}, kRadius, {0, 0, 1}, hit, maxDistance, mask);
    }
};

TEST_F(SphereCasts, StopWhereTheBallFirstTouchesAndNameWhatItTouched) {
    wallAt(5.0f, "Back");
    BoxCollider& front = wallAt(3.0f, "Front");
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(cast(hit));
    EXPECT_EQ(hit.collider.get(), &front);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);  // The centre stops a radius short of the face
    EXPECT_NEAR(hit.point.z, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

struct EdgeCase {
    float gap;  // from the cast's line to the wall's near side
    bool hit;
};

class SphereCastEdges : public SphereCasts, public ::testing::WithParamInterface<EdgeCase> {};

// A ray down the line misses all of these; the ball's width is what catches a corner.
TEST_P(SphereCastEdges, CatchCornersWithinTheBallsRadius) {
    const EdgeCase c = GetParam();
    wallAt(3.0f, "Side", c.gap);
    steps(1);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(cast(hit), c.hit) << "gap " << c.gap;
}

INSTANTIATE_TEST_SUITE_P(Gaps, SphereCastEdges,
                         ::testing::Values(EdgeCase{0.1f, true}, EdgeCase{0.45f, true},
                                           EdgeCase{0.55f, false}, EdgeCase{2.0f, false}));

TEST_F(SphereCasts, FindCollidersWhoseLayerMeetsNoOther) {
    // The layer matrix is for pairs; a query goes by its own mask.
    BoxCollider& wall = wallAt(2.0f, "Loner");
    wall.gameObject().layer = 12;
    for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(12, layer);
    steps(1);
    RaycastHit hit;
    EXPECT_TRUE(cast(hit));
    EXPECT_EQ(hit.collider.get(), &wall);
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider.get(), &wall);
}

TEST_F(SphereCasts, PassWhatTheyStartTouchingTriggersAndMaskedLayers) {
    // The caster's own body around the origin, a trigger zone and a wall on layer 9 on the way.
    sphere("Own", {0, 1, 0}, 0.4f);
    box("Zone", {0, 1, 1.5f}, {2, 2, 1}, true);
    wallAt(2.0f, "Masked").gameObject().layer = 9;
    BoxCollider& far = wallAt(4.0f, "Far");
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(cast(hit, Mathf::Infinity, Physics::kDefaultRaycastLayers & ~(1 << 9)));
    EXPECT_EQ(hit.collider.get(), &far);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);

    ASSERT_TRUE(cast(hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Masked");
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, kRadius, {0, 0, 1}, hit, Mathf::Infinity,
                                    Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->gameObject().name, "Zone");
}

TEST_F(SphereCasts, KeepToTheirReachAndRefuseBadArguments) {
    wallAt(3.0f);
    steps(1);
    RaycastHit hit;
    EXPECT_TRUE(cast(hit, 2.6f));
    EXPECT_FALSE(cast(hit, 2.4f));
    EXPECT_FALSE(cast(hit, 0.0f));
    EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, kRadius, Vector3::zero(), hit));
    EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, -1.0f, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, std::numeric_limits<float>::quiet_NaN(), {0, 0, 1}, hit));
    EXPECT_FALSE(
        Physics::SphereCast({0, std::numeric_limits<float>::infinity(), 0}, kRadius, {0, 0, 1}, hit));
    // A ball of no size is a ray.
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.0f, {0, 0, 1}, hit));
    EXPECT_FLOAT_EQ(hit.distance, 3.0f);
}

TEST_F(SphereCasts, HitMeshesAndThePartsOfRigidBodies) {
    GameObject& body = object("Body", {0, 1, 8});
    auto* rb = body.addComponent<Rigidbody>();
    rb->isKinematic = true;
    SphereCollider& part = sphere("Part", {0, 1, 6}, 0.5f, false, &body.transform());
    auto* mesh = object("Mesh", {0, 0, 0}).addComponent<MeshCollider>();
    mesh->mesh.vertices = {{-5, -5, 10}, {5, -5, 10}, {0, 5, 10}};
    mesh->mesh.triangles = {0, 1, 2};
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(cast(hit));
    EXPECT_EQ(hit.collider.get(), &part);
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);

    body.setActive(false);
    ASSERT_TRUE(cast(hit));
    EXPECT_EQ(hit.collider.get(), mesh);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-2f);
}

TEST(SphereCastWithoutAWorld, FindsNothing) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::SphereCast(Vector3::zero(), 1.0f, Vector3::forward(), hit));
}

}  // namespace
}  // namespace kz
