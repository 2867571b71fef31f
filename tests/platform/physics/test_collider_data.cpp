/*
 * Checks how collider settings become shapes, whether they come from scene text or from code. Bad
 * data in a scene fails the load with an error that names the object and the field, and the object
 * is not left in the world. Bad data set by code is logged when the world steps, and the collider
 * stays out of queries until a later step finds the data mended. The remaining tests read bounds
 * after a step, because that is when new sizes, centres and scales are taken up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/scene_loader.h"
#include "platform/core/world.h"
#include "tests/platform/physics/physics_test.h"

namespace kz {
namespace {

using test::PhysicsTest;
using ::testing::HasSubstr;

class ColliderData : public PhysicsTest {
protected:
    // The file name only labels the text; error messages begin with it.
    LoadedScene load(const std::string& json) { return loader.loadText(json, "yard.json"); }
    // Empty when the load went well, since front() on an empty list is undefined.
    std::string firstError(const LoadedScene& scene) {
        return scene.errors.empty() ? std::string() : scene.errors.front().format();
    }

    SceneLoader loader{world, "assets/templates"};
};

TEST_F(ColliderData, ScenesSetEveryColliderKind) {
    const LoadedScene scene = load(R"({"objects": [
      {"id": "box", "layer": "Ignore Raycast", "components": [{"type": "BoxCollider",
        "fields": {"isTrigger": true, "center": [0, 1, 0], "size": [2, 2, 2]}}]},
      {"id": "ball", "components": [{"type": "SphereCollider", "fields": {"radius": 0.25}},
                                    {"type": "Rigidbody", "fields": {"mass": 3, "isKinematic": true,
                                                                     "constraints": "FreezeRotation"}}]},
      {"id": "pill", "components": [{"type": "CapsuleCollider", "fields": {"height": 3, "direction": 2}}]},
      {"id": "player", "components": [{"type": "CharacterController", "fields": {"slopeLimit": 30, "stepOffset": 0.2}}]},
      {"id": "ramp", "components": [{"type": "MeshCollider", "fields": {"mesh": {
        "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 1]], "triangles": [0, 1, 2]}}}]},
      {"id": "hill", "components": [{"type": "TerrainCollider", "fields": {"size": [8, 2, 8],
        "heightmap": {"resolutionX": 2, "resolutionZ": 3, "heights": [0, 0, 0.5, 0.5, 1, 1]}}}]}
    ]})");
    ASSERT_TRUE(scene.ok()) << firstError(scene);
    EXPECT_TRUE(world.find("box")->getComponent<BoxCollider>()->isTrigger);
    EXPECT_EQ(world.find("box")->getComponent<BoxCollider>()->center, Vector3(0, 1, 0));
    EXPECT_EQ(world.find("ball")->getComponent<Rigidbody>()->constraints,
              RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(world.find("pill")->getComponent<CapsuleCollider>()->direction, 2);
    EXPECT_EQ(world.find("player")->getComponent<CharacterController>()->slopeLimit, 30.0f);
    EXPECT_EQ(world.find("ramp")->getComponent<MeshCollider>()->mesh.triangleCount(), 1);
    // The far corner of the 2 by 3 grid: sample 5 whichever axis runs first, so the height is 1.
    EXPECT_EQ(world.find("hill")->getComponent<TerrainCollider>()->heightmap.at(1, 2), 1.0f);
    // Loading only fills in the fields; the step builds the shapes and would log an error for one
    // it had to leave out.
    steps(1);
    EXPECT_EQ(captured.count(LogLevel::Error), 0u);
}

TEST_F(ColliderData, BadMeshesAndHeightFieldsAreSceneErrorsNamingTheField) {
    struct Case {
        const char* fields;
        const char* error;
    };
    // Each `fields` text starts at the value of "type" and ends with the brace that closes
    // "fields"; the loop adds the rest of the scene around it. The last two cases give no heights
    // and still expect a complaint about the resolution, so that check has to report before the
    // sample count does.
    const Case cases[] = {
        {R"("MeshCollider", "fields": {"mesh": {"vertices": [[0, 0, 0], [1, 0, 0]], "triangles": [0, 1, 2]}})",
         R"(field "MeshCollider.mesh": triangles[2]: vertex 2 of 2)"},
        {R"("MeshCollider", "fields": {"mesh": {"vertices": [[0, 0, 0]], "triangles": [0, 0]}})",
         "triangles: 2 indices do not make whole triangles"},
        {R"("MeshCollider", "fields": {"mesh": {"points": []}})", R"(field "MeshCollider.mesh.points")"},
        {R"("TerrainCollider", "fields": {"heightmap": {"resolutionX": 3, "resolutionZ": 3, "heights": [0, 1]}})",
         "heights: 2 samples for a 3 by 3 grid (9 needed)"},
        {R"("TerrainCollider", "fields": {"heightmap": {"resolutionX": 1, "resolutionZ": 5}})",
         "resolutionX and resolutionZ must be 2 or more"},
        {R"("TerrainCollider", "fields": {"heightmap": {"resolutionX": 100000, "resolutionZ": 100000}})",
         "must be 4097 or less"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const LoadedScene scene = load(
            std::string(R"({"objects": [{"id": "thing", "components": [{"type": )") + c.fields + "}]}]}");
        ASSERT_FALSE(scene.ok());
        EXPECT_THAT(firstError(scene), HasSubstr(R"(yard.json: object "thing")"));
        EXPECT_THAT(firstError(scene), HasSubstr(c.error));
        // The cases share one id and one world, so an object left behind here would also be found
        // by the next case.
        EXPECT_EQ(world.find("thing"), nullptr);
    }
}

TEST_F(ColliderData, DataSetByCodeThatMakesNoShapeIsLeftOutWithAnError) {
    auto* mesh = object("Rock", {0, 0, 0}).addComponent<MeshCollider>();
    mesh->mesh.vertices = {{0, 0, 0}};
    // With one vertex the only valid index is 0, so the third entry, 7, is the one reported.
    mesh->mesh.triangles = {0, 0, 7};
    auto* ball = object("Ball", {0, 0, 0}).addComponent<SphereCollider>();
    ball->radius = Mathf::Infinity;
    steps(2);
    EXPECT_TRUE(captured.contains(
        "\"Rock\": MeshCollider.mesh: triangles[2]: vertex 7 of 1; the collider is left out"));
    EXPECT_TRUE(captured.contains("\"Ball\": SphereCollider.radius: not finite; the collider is left out"));
    // Both objects stand at the origin, inside this ball, so a miss means that neither has a
    // shape.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 5.0f));
    EXPECT_EQ(mesh->bounds().extents, Vector3::zero());
    // Mended data is taken at the next step.
    ball->radius = 1.0f;
    steps(1);
    // The rock's triangles are still bad, so only the ball can answer.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.5f));
}

TEST_F(ColliderData, NegativeSizesWarnAndCountByTheirLength) {
    BoxCollider& b = box("Crate", {0, 0, 0}, {-2, 2, 2});
    steps(1);
    EXPECT_TRUE(captured.contains("\"Crate\": BoxCollider.size: negative edges; their lengths are used"));
    // Half of each edge's length: |-2| / 2 = 1.
    EXPECT_EQ(b.bounds().extents, Vector3(1, 1, 1));
}

TEST_F(ColliderData, ShapesFollowScaleCentreAndFieldChanges) {
    GameObject& parent = object("Parent", {0, 0, 0});
    // Scaled before the crate is placed, so that its world position (1, 0, 0) is stored as the
    // local (0.5, 0, 0).
    parent.transform().setLocalScale({2, 2, 2});
    BoxCollider& b = box("Crate", {1, 0, 0}, {1, 1, 1}, false, &parent.transform());
    b.center = {0, 0.5f, 0};
    steps(1);
    Bounds bounds = b.bounds();
    // The centre is scaled with the object: (1, 0, 0) + 2 * (0, 0.5, 0) = (1, 1, 0). The unit
    // edges double to 2, which makes the extents 1.
    EXPECT_EQ(bounds.center, Vector3(1, 1, 0));
    EXPECT_EQ(bounds.extents, Vector3(1, 1, 1));
    b.size = {2, 1, 1};
    parent.transform().setLocalScale({1, 1, 1});
    steps(1);
    // The crate's local place, (0.5, 0, 0), is no longer doubled either.
    bounds = b.bounds();
    EXPECT_EQ(bounds.center, Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(bounds.extents, Vector3(1, 0.5f, 0.5f));
}

TEST_F(ColliderData, ASphereAndACapsuleScaleTheirRadiusByTheLargestFactor) {
    SphereCollider& s = sphere("Ball", {0, 0, 0}, 0.5f);
    s.transform().setLocalScale({1, 3, 2});
    auto* c = object("Pill", {10, 0, 0}).addComponent<CapsuleCollider>();
    // The scaled height of 2 is just twice the scaled radius of 1, which leaves no straight part
    // between the caps.
    c->transform().setLocalScale({2, 1, 0.5f});
    steps(1);
    // The y factor of 3 wins: 0.5 * 3 = 1.5 on all axes, as the shape stays a ball.
    EXPECT_EQ(s.bounds().extents, Vector3(1.5f, 1.5f, 1.5f));
    // Radius 0.5 * 2 across, height 2 * 1 along y: a ball of radius 1.
    EXPECT_EQ(c->bounds().extents, Vector3(1, 1, 1));
}

TEST_F(ColliderData, BoundsAreEmptyAtThePositionWhileDisabled) {
    // Until the first step the crate has no shape, so its bounds are a single point at its
    // position.
    BoxCollider& b = box("Crate", {3, 0, 0}, {1, 1, 1});
    EXPECT_EQ(b.bounds().center, Vector3(3, 0, 0));
    EXPECT_EQ(b.bounds().extents, Vector3::zero());
    steps(1);
    EXPECT_EQ(b.bounds().extents, Vector3(0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace kz
