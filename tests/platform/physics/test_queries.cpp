/*
 * Checks ray casts and sphere overlap queries against colliders whose faces sit at hand-picked
 * coordinates, so the expected distances can be worked out by hand. The fixture tests place
 * objects, call steps(1) so the physics world knows them, then query and compare the result with
 * the collider reference kept from the setup. Most rays run along one shared line, from (0, 1, 0)
 * towards +z. Reach, layer mask and trigger handling are varied one at a time on that line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/layers.h"
#include "tests/platform/physics/physics_test.h"

namespace kz {
namespace {

using test::PhysicsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Raycasts : public PhysicsTest {
protected:
    // The near face of a unit box centred at z = near + 0.5, on the ray from (0, 1, 0) along +z.
    BoxCollider& wallAt(float near, const std::string& name = "Wall") {
        return box(name, {0, 1, near + 0.5f}, {1, 1, 1});
    }
    // The direction has length 1, so hit.distance reads directly as the z of the face that was
    // met. Mask and trigger handling are left at their defaults; tests that vary those call
    // Physics::Raycast themselves.
    bool cast(RaycastHit& hit, float maxDistance = Mathf::Infinity) {
        return Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, maxDistance);
    }
};

TEST_F(Raycasts, ReportTheExactDistanceSoThatAStrictReachCheckRejectsTwoAtTwo) {
    const float reach = 2.0f;
    wallAt(2.0f, "Far");
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(cast(hit));
    // Compared exactly on purpose: a result a hair under 2 would pass the strict check against
    // reach below.
    EXPECT_EQ(hit.distance, 2.0f);
    EXPECT_FALSE(hit.distance < reach);

    // Moves the near face to z = 1.99. SyncTransforms brings the new pose to the queries without
    // running a step.
    world.find("Far")->transform().setPosition({0, 1, 1.99f + 0.5f});
    Physics::SyncTransforms();
    ASSERT_TRUE(cast(hit));
    EXPECT_FLOAT_EQ(hit.distance, 1.99f);
    EXPECT_TRUE(hit.distance < reach);
}

TEST_F(Raycasts, MaxDistanceIncludesAHitRightAtIt) {
    wallAt(2.0f);
    steps(1);
    RaycastHit hit;
    EXPECT_TRUE(cast(hit, 2.0f));
    EXPECT_FALSE(cast(hit, 1.99f));
    // A reach of 0 covers just the origin, 2 units short of the wall.
    EXPECT_FALSE(cast(hit, 0.0f));
}

TEST_F(Raycasts, GiveTheFirstHitWithPointNormalAndCollider) {
    wallAt(5.0f, "Back");
    // Made after the farther wall, so returning the first collider created would fail here.
    BoxCollider& front = wallAt(3.0f, "Front");
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(cast(hit));
    EXPECT_EQ(hit.collider.get(), &front);
    EXPECT_EQ(hit.transform(), &front.transform());
    EXPECT_EQ(hit.point, Vector3(0, 1, 3));
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(Raycasts, SkipLayersOutsideTheMaskAndIgnoreRaycastByDefault) {
    BoxCollider& front = wallAt(3.0f, "Front");
    // The default mask leaves this layer out, so the ray passes through the nearer wall and
    // reports the one on layer 9. With bit 9 removed as well nothing is left to hit, while
    // kAllLayers brings the nearer wall back.
    front.gameObject().layer = Layers::NameToLayer("Ignore Raycast");
    BoxCollider& back = wallAt(5.0f, "Back");
    back.gameObject().layer = 9;
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(cast(hit));
    EXPECT_EQ(hit.collider.get(), &back);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, Mathf::Infinity,
                                  Physics::kDefaultRaycastLayers & ~(1 << 9)));
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, Mathf::Infinity, Physics::kAllLayers));
    EXPECT_EQ(hit.collider.get(), &front);
}

TEST_F(Raycasts, IgnoreTriggersUnlessAskedOrSetGlobally) {
    BoxCollider& zone = wallAt(1.0f, "Zone");
    zone.isTrigger = true;
    BoxCollider& wall = wallAt(4.0f);
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(cast(hit));
    EXPECT_EQ(hit.collider.get(), &wall);
    // The argument of a call outranks the global setting in both directions: Collide finds the
    // zone while the setting is off, and Ignore further down skips it while the setting is on.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 10.0f, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider.get(), &zone);
    Physics::setQueriesHitTriggers(true);
    ASSERT_TRUE(cast(hit));
    EXPECT_EQ(hit.collider.get(), &zone);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 10.0f, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider.get(), &wall);
}

TEST_F(Raycasts, DoNotHitAColliderTheyStartInside) {
    // The room spans z = -1.5 to 1.5 around the ray's origin. Neither its inside nor the face the
    // ray leaves through may count as a hit.
    box("Room", {0, 1, 0}, {3, 3, 3});
    BoxCollider& wall = wallAt(4.0f);
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(cast(hit));
    EXPECT_EQ(hit.collider.get(), &wall);
}

TEST_F(Raycasts, FollowTurnedAndScaledShapes) {
    // A box turned 90 degrees about y and scaled 2 along its own x: 2 deep along world z.
    BoxCollider& turned = box("Turned", {0, 1, 6}, {1, 1, 1});
    turned.transform().setLocalScale({2, 1, 1});
    turned.transform().setEulerAngles({0, 90, 0});
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(cast(hit));
    // The centre at z = 6 less half the depth of 2 gives 5. Without the turn, or without the
    // scale, the face would be at 5.5.
    EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
}

// Spheres, capsules, meshes and terrains at known distances on the ray from (0, 1, 0) along +z.
TEST_F(Raycasts, MeasureEveryShapeKind) {
    struct Case {
        const char* name;
        // Run inside the loop, not while the table is built, so that one shape exists at a time on
        // the shared ray.
        std::function<Collider&()> make;
        // A value of 0 marks the row that is tested with a downward ray instead of the shared one.
        float distance;
    };
    const std::vector<Case> cases = {
        {"sphere",
         [&]() -> Collider& {
             return sphere("S", {0, 1, 5}, 0.5f);
         },
         4.5f},
        {"capsule side",
         [&]() -> Collider& {
             auto* c = object("C", {0, 1, 5}).addComponent<CapsuleCollider>();
             c->radius = 0.25f;
             return *c;
         },
         4.75f},
        {"capsule end on",
         [&]() -> Collider& {
             auto* c = object("C", {0, 1, 5}).addComponent<CapsuleCollider>();
             c->radius = 0.25f;
             // Lays the capsule along z. The expected 4.0 is 5 less 1, half of the default height
             // with the round ends included.
             c->direction = 2;
             return *c;
         },
         4.0f},
        {"mesh wall",
         [&]() -> Collider& {
             auto* c = object("M", {0, 0, 3}).addComponent<MeshCollider>();
             // Vertices are relative to the object at z = 3. The ray passes (0, 1), a point on the
             // diagonal shared by both triangles, so a gap along that edge would show up as a
             // miss.
             c->mesh.vertices = {{-1, 0, 0}, {1, 0, 0}, {1, 2, 0}, {-1, 2, 0}};
             c->mesh.triangles = {0, 1, 2, 0, 2, 3};
             return *c;
         },
         3.0f},
        {"terrain slope",
         [&]() -> Collider& {
             // Rises from 0 at z = -5 to 2 at z = 5: height 1 where z = 0.
             auto* c = object("T", {-5, 0, -5}).addComponent<TerrainCollider>();
             c->size = {10, 2, 10};
             // The samples are fractions of size.y, with the row at the low z end first: 0 there
             // and 1 * 2 = 2 at the far end.
             c->heightmap = {2, 2, {0, 0, 1, 1}};
             return *c;
         },
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider& collider = c.make();
        steps(1);
        RaycastHit hit;
        if (c.distance == 0.0f) {
            // The terrain: a ray down from above where the ground is 1.5 high.
            ASSERT_TRUE(Physics::Raycast({0, 10, 2.5f}, {0, -1, 0}, hit));
            // z = 2.5 is 7.5 along the 10 units of depth, so the height is 0.75 * 2 = 1.5. A rise
            // of 2 over 10 tilts the normal little: its y is about 0.98.
            EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
            EXPECT_GT(hit.normal.y, 0.9f);
        } else {
            ASSERT_TRUE(cast(hit));
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        }
        EXPECT_EQ(hit.collider.get(), &collider);
        // Removed at once, because a shape left standing could block the ray of the next row.
        world.destroyImmediate(collider.gameObject());
    }
}

TEST_F(Raycasts, HitAPartOfARigidBodyAndNameItsBody) {
    GameObject& body = object("Body", {0, 1, 5});
    auto* rb = body.addComponent<Rigidbody>();
    rb->isKinematic = true;
    // The body has no collider of its own. The hit names the child's collider, while its rigidbody
    // is found on the parent.
    SphereCollider& part = sphere("Part", {0, 1, 3}, 0.5f, false, &body.transform());
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(cast(hit));
    EXPECT_EQ(hit.collider.get(), &part);
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
}

TEST_F(Raycasts, MissDisabledAndHiddenCollidersAndZeroDirections) {
    BoxCollider& wall = wallAt(2.0f);
    steps(1);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::zero(), hit));
    // Disabling takes effect for the very next query, with no step between. After enabling, a step
    // is run before the hit is expected.
    wall.setEnabled(false);
    EXPECT_FALSE(cast(hit));
    wall.setEnabled(true);
    steps(1);
    EXPECT_TRUE(cast(hit));
    wall.gameObject().setActive(false);
    EXPECT_FALSE(cast(hit));
}

// Plain TEST, so no fixture sets up a world first. Queries then come back empty and gravity reads
// as its default.
TEST(PhysicsWithoutAWorld, FindsNothing) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_FALSE(Physics::CheckSphere(Vector3::zero(), 1.0f));
    EXPECT_THAT(Physics::OverlapSphere(Vector3::zero(), 1.0f), IsEmpty());
    EXPECT_EQ(Physics::gravity(), Physics::kDefaultGravity);
}

class SphereQueries : public PhysicsTest {};

TEST_F(SphereQueries, CheckSphereIgnoresTriggersByDefault) {
    // The queried sphere lies wholly inside this box, so the trigger rule alone decides the
    // result.
    box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    steps(1);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.5f));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.5f, Physics::kDefaultRaycastLayers,
                                     QueryTriggerInteraction::Collide));
}

TEST_F(SphereQueries, CheckSphereCountsTouchingAndFollowsTheMask) {
    // A ground check a little above a floor whose top is at y = 0.
    box("Floor", {0, -0.5f, 0}, {10, 1, 10}).gameObject().layer = 3;
    steps(1);
    // The sphere's lowest point is 0.25 - 0.25 = 0, exactly on the floor's top, and touching
    // counts. Raised to 0.26 it leaves a gap of 0.01.
    EXPECT_TRUE(Physics::CheckSphere({0, 0.25f, 0}, 0.25f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0.26f, 0}, 0.25f));
    EXPECT_TRUE(Physics::CheckSphere({0, 0.1f, 0}, 0.25f, 1 << 3));
    EXPECT_FALSE(Physics::CheckSphere({0, 0.1f, 0}, 0.25f, 1 << 4));
}

TEST_F(SphereQueries, OverlapSphereListsTouchedCollidersOldestFirst) {
    SphereCollider& a = sphere("A", {1, 0, 0}, 0.5f);
    auto* capsule = object("B", {-1, 0, 0}).addComponent<CapsuleCollider>();
    BoxCollider& trigger = box("T", {0, 1, 0}, {1, 1, 1}, true);
    box("Far", {9, 0, 0}, {1, 1, 1});
    auto* mesh = object("M", {0, -1, 0}).addComponent<MeshCollider>();
    mesh->mesh.vertices = {{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}};
    mesh->mesh.triangles = {0, 1, 2};
    steps(1);
    // The mesh lies in the plane y = -1 and meets the sphere in a single point. The order is that
    // of creation, so the trigger, once asked for, appears between the capsule and the mesh and
    // not at the end.
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 1.0f), ElementsAre(&a, capsule, mesh));
    EXPECT_THAT(
        Physics::OverlapSphere({0, 0, 0}, 1.0f, Physics::kAllLayers, QueryTriggerInteraction::Collide),
        ElementsAre(&a, capsule, &trigger, mesh));
    // The surface of A begins at x = 0.5, beyond a radius of 0.4.
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 0.4f), IsEmpty());
}

}  // namespace
}  // namespace kz
