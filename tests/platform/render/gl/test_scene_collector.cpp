/*
 * Builds small worlds, runs SceneCollector over them and checks what it gathers for drawing:
 * shapes in batches, outline shells, lights and terrains. The collector sorts its instances, so
 * tests find a shape again by the red channel of its colour, which serves as a tag. One base
 * fixture supplies the camera, the settings and the collector; two others build on it, for
 * outlines and for an animated figure. Tests with outlines or a playing animation step the world
 * before they collect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/globals.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/scene_collector.h"
#include "platform/render/light.h"
#include "platform/render/mesh_outline.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/terrain.h"

namespace kz {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Numbers textures in the order they are first seen; none is 0.
class NumberedTextures final : public TextureIds {
public:
    // Numbers start at 1 so that 0 can stand for no texture: the first texture seen gets 1, the
    // second 2, and the first asked for again still gets 1. Asking for an unknown texture adds it,
    // so a test's own call can hand out a number too.
    uint32_t idOf(const Texture& texture) override {
        if (!texture) return 0;
        auto it = std::find(seen.begin(), seen.end(), texture);
        // Inserting may move the vector's storage, so the search must continue from the iterator
        // insert returns, not from the old one.
        if (it == seen.end()) it = seen.insert(seen.end(), texture);
        return static_cast<uint32_t>(it - seen.begin()) + 1;
    }
    std::vector<Texture> seen;
};

class SceneCollectorTest : public testing::Test {
protected:
    // The globals are reset before anything is created. The camera looks along +z from z = -10, so
    // a shape at height 1 straight ahead is z + 10 away, and the far clip of 100 falls at z = 90.
    // One test calls this again in mid-test after clearing the world, so it must set every pointer
    // anew.
    void SetUp() override {
        resetGlobals();
        GameObject& eyes = world.createObject("Main Camera");
        eyes.setTag("MainCamera");
        camera = eyes.addComponent<Camera>();
        camera->farClipPlane = 100.0f;
        eyes.transform().setPosition({0.0f, 1.0f, -10.0f});
        settings = world.createObject("Settings").addComponent<RenderSettings>();
    }

    // The position is relative to the parent, or to the world when there is none. The renderer is
    // returned so that a test can go on to set its material, scale or active state.
    MeshRenderer& shape(const std::string& name, PrimitiveType type, const Vector3& at,
                        Transform* parent = nullptr) {
        GameObject& go = world.createObject(name, parent);
        go.transform().setLocalPosition(at);
        MeshRenderer* r = go.addComponent<MeshRenderer>();
        r->primitive = type;
        return *r;
    }
    // The view is worked out anew on each call, so changes to the camera or the settings between
    // two calls take effect. Each call also replaces the previous results: copy out what must be
    // compared later.
    const SceneCollector& collect() {
        collector.collect(world, SceneCollector::viewOf(*camera, *settings, 1280, 720), textures);
        return collector;
    }
    // Where each drawn instance's centre is, by its colour's red channel (the tests tag shapes so).
    Vector3 centreTagged(float tag) const {
        // Exact comparison works because the tag reaches the instance unchanged. Tags must be
        // unique among the drawn shapes, as the first match wins.
        for (const InstanceData& d : collector.draws().instances())
            if (d.color.r == tag) return d.transformPoint(Vector3::zero());
        // Records the failure but lets the test run on, so the checks after it work with a zero
        // vector.
        ADD_FAILURE() << "no instance tagged " << tag;
        return {};
    }

    World world;
    Camera* camera = nullptr;
    RenderSettings* settings = nullptr;
    NumberedTextures textures;
    SceneCollector collector;
};

TEST_F(SceneCollectorTest, DrawsOnlyEnabledShapesOnActiveObjectsInViewAndNear) {
    shape("Ahead", PrimitiveType::Cube, {0, 1, 0});
    shape("Behind", PrimitiveType::Cube, {0, 1, -20});
    // Its centre is 105 from the camera, and even its near face at 104.5 lies past the far clip of
    // 100.
    shape("PastTheFarClip", PrimitiveType::Cube, {0, 1, 95});
    shape("Hidden", PrimitiveType::Cube, {1, 1, 0}).gameObject().setActive(false);
    shape("Disabled", PrimitiveType::Cube, {-1, 1, 0}).setEnabled(false);
    // In view and within the far clip, but a hundredth of a unit wide at a distance of 90, so it
    // is left out for its size alone.
    shape("Speck", PrimitiveType::Sphere, {0, 1, 80}).transform().setLocalScale({0.01f, 0.01f, 0.01f});
    GameObject& hiddenParent = world.createObject("Folder");
    shape("UnderHidden", PrimitiveType::Sphere, {2, 1, 0}, &hiddenParent.transform());
    // The child stays active in its own right, so this shows that the parent's state counts as
    // well.
    hiddenParent.setActive(false);
    EXPECT_EQ(collect().draws().size(), 1u);
}

TEST_F(SceneCollectorTest, ShapesGroupByMeshTessellationAndTexture) {
    std::string error;
    const Texture crate = Texture::get("crate", error);
    for (int i = 0; i < 3; ++i) shape("Box", PrimitiveType::Cube, {static_cast<float>(i) - 1, 1, 0});
    for (int i = 0; i < 2; ++i)
        shape("Crate", PrimitiveType::Cube, {static_cast<float>(i), 2, 0}).material().mainTexture = crate;
    // This ball is 3 units from the camera and the next one 70, with the same mesh size, so
    // distance alone sets their detail apart.
    shape("NearBall", PrimitiveType::Sphere, {0, 1, -7});  // big on screen: fine
    shape("FarBall", PrimitiveType::Sphere, {0, 1, 60});   // small: the coarsest
    MeshRenderer& glass = shape("Glass", PrimitiveType::Cube, {0, 0, 0});
    glass.material().color.a = 0.5f;
    const auto& draws = collect().draws();
    EXPECT_EQ(draws.size(), 8u);
    // Three plain boxes, two crates, the near ball, the far ball and the glass: 3 + 2 + 1 + 1 + 1
    // = 8 instances in 5 batches.
    ASSERT_EQ(draws.batches().size(), 5u);
    EXPECT_TRUE(draws.batches().back().key.transparent);
    int fine = 0, tiny = 0;
    for (const Batch& b : draws.batches()) {
        if (b.key.primitive == PrimitiveType::Sphere) {
            fine += b.key.detail == MeshDetail::Fine;
            tiny += b.key.detail == MeshDetail::Tiny;
        }
        if (b.key.primitive == PrimitiveType::Cube && !b.key.transparent) {
            EXPECT_EQ(b.count, b.key.texture == textures.idOf(crate) ? 2u : 3u);
        }
    }
    EXPECT_EQ(fine, 1);
    EXPECT_EQ(tiny, 1);
}

TEST_F(SceneCollectorTest, AFogThatHidesAShapeLeavesItOutOnlyInFrontOfTheSky) {
    shape("Near", PrimitiveType::Cube, {0, 1, 0});
    // It is 70 from the camera, well past the fog's end at 40, while the near cube at 10 stands
    // just where the fog begins.
    shape("InTheFog", PrimitiveType::Cube, {0, 1, 60});
    settings->fog = true;
    settings->fogMode = FogMode::Linear;
    settings->fogStartDistance = 10.0f;
    settings->fogEndDistance = 40.0f;
    camera->clearFlags = CameraClearFlags::Skybox;
    EXPECT_EQ(collect().draws().size(), 1u);
    // Against a plain background its fogged shape still shows.
    camera->clearFlags = CameraClearFlags::SolidColor;
    EXPECT_EQ(collect().draws().size(), 2u);
}

TEST_F(SceneCollectorTest, LightsAreFoundWhereTheirObjectsAreAndLampsReachOnlyShapesNearThem) {
    GameObject& sunObject = world.createObject("Sun");
    // A quarter turn about x takes the forward direction, +z, to -y, which is the sun direction
    // checked below.
    sunObject.transform().setEulerAngles({90, 0, 0});  // shining straight down
    Light* sun = sunObject.addComponent<Light>();
    sun->type = LightType::Directional;
    sun->intensity = 0.5f;
    GameObject& lampObject = world.createObject("Lamp");
    lampObject.transform().setPosition({5, 1, 0});
    // The type is left at its default, which is counted as a lamp and not as a sun. With a range
    // of 3 it reaches the cube 1 unit away but not the one about 10 away.
    lampObject.addComponent<Light>()->range = 3.0f;
    shape("ByTheLamp", PrimitiveType::Cube, {5, 1, 1}).material().color.r = 0.25f;
    shape("Away", PrimitiveType::Cube, {-5, 1, 1}).material().color.r = 0.75f;
    const SceneCollector& c = collect();
    ASSERT_EQ(c.lighting().sunCount, 1);
    EXPECT_NEAR(c.lighting().sunDirection[0].y, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(c.lighting().sunColor[0].g, 0.5f) << "colour times intensity";
    ASSERT_EQ(c.lighting().lampCount, 1);
    // The first lamp slot holds 1 for a shape the lamp reaches and 0 otherwise. The order of the
    // instances is the collector's, so the red tag tells which value to expect.
    for (const InstanceData& d : c.draws().instances())
        EXPECT_EQ(d.lamps.x, d.color.r == 0.25f ? 1.0f : 0.0f) << "shape tagged " << d.color.r;
}

TEST_F(SceneCollectorTest, TerrainsAreListedAtTheirCorner) {
    GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({-50, -2, -20});
    ground.addComponent<Terrain>();
    world.createObject("Off").addComponent<Terrain>()->setEnabled(false);
    const SceneCollector& c = collect();
    ASSERT_EQ(c.terrains().size(), 1u);
    EXPECT_EQ(c.terrains()[0].origin, (Vector3{-50, -2, -20}));
}

// A shape's outline shell: tagged like the shapes (colour), and grown by the
// outline's width in pixels at the shape's distance.
class OutlineShellTest : public SceneCollectorTest {
protected:
    // The alpha of 0.5 is deliberate: it lets a test see that shells come out opaque whatever the
    // outline's colour says.
    MeshOutline& outlineOn(GameObject& go, float width, float tag) {
        MeshOutline* o = go.addComponent<MeshOutline>();
        o->width = width;
        o->color = Color(tag, 0.0f, 0.0f, 0.5f);
        return *o;
    }
    // Shells are kept in a list apart from the shapes and carry the outline's colour, so this tag
    // is the outline's and not that of the shape inside.
    size_t shellsTagged(float tag) const {
        size_t n = 0;
        for (const InstanceData& d : collector.outlines().instances()) n += d.color.r == tag;
        return n;
    }
};

TEST_F(OutlineShellTest, ShapesOfTheOutlinedObjectAndItsChildrenGetShellsInItsColour) {
    MeshRenderer& crate = shape("Crate", PrimitiveType::Cube, {0, 1, 0});
    shape("Lid", PrimitiveType::Cube, {0, 1, 0}, &crate.transform());
    shape("Handle", PrimitiveType::Sphere, {0, 0.5f, 0}, &world.find("Crate/Lid")->transform());
    shape("Barrel", PrimitiveType::Cylinder, {3, 1, 0});
    GameObject& empty = world.createObject("Group");
    shape("Plank", PrimitiveType::Quad, {-3, 1, 0}, &empty.transform());
    MeshOutline& outline = outlineOn(crate.gameObject(), 3.0f, 0.25f);
    outlineOn(empty, 2.0f, 0.75f);
    world.step(kDt);

    collect();
    EXPECT_EQ(collector.draws().size(), 5u) << "the shapes themselves, as without outlines";
    // The handle hangs from the lid, not from the crate, so the outline reaches down through more
    // than one level of children.
    EXPECT_EQ(shellsTagged(0.25f), 3u) << "crate, lid and handle";
    EXPECT_EQ(shellsTagged(0.75f), 1u) << "an outline on an object without a mesh serves its children";
    EXPECT_EQ(collector.outlines().size(), 4u);
    for (const InstanceData& d : collector.outlines().instances())
        EXPECT_EQ(d.color.a, 1.0f) << "drawn opaque";
    for (const Batch& b : collector.outlines().batches()) EXPECT_FALSE(b.key.transparent);

    // Disabled, hidden, or of no width: no shells; the shapes are drawn all the same.
    outline.setEnabled(false);
    collect();
    EXPECT_EQ(shellsTagged(0.25f), 0u);
    outline.setEnabled(true);
    world.step(kDt);
    // Hiding the lid also takes the handle out, leaving the crate as the only shape with a shell
    // in this colour.
    world.find("Crate/Lid")->setActive(false);
    collect();
    EXPECT_EQ(shellsTagged(0.25f), 1u) << "the lid and its handle are hidden";
    outline.width = 0.0f;
    collect();
    EXPECT_EQ(shellsTagged(0.25f), 0u);
    // Crate, barrel and plank: the lid and the handle are still hidden, and losing the outline
    // costs the crate nothing.
    EXPECT_EQ(collector.draws().size(), 3u);
}

TEST_F(OutlineShellTest, AShellStandsTheWidthOutOnEverySideAtAnyDistanceAndKeepsFlatShapesFlat) {
    struct Case {
        PrimitiveType primitive;
        Vector3 at, scale;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {0, 1, 0}, {1, 1, 1}},
        {PrimitiveType::Cube, {2, 1, 30}, {4, 0.5f, 2}},
        {PrimitiveType::Capsule, {-1, 0, 5}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Plane, {0, 0, 10}, {3, 1, 3}},
        {PrimitiveType::Cube, {0, 1, 2}, {-1, 1, 1}},  // mirrored
    };
    constexpr float kWidth = 4.0f;
    for (const Case& c : cases) {
        // Clearing destroys the camera and the settings too, so SetUp must follow at once to
        // replace the pointers the fixture holds to them.
        world.clear();
        SetUp();
        MeshRenderer& r = shape("Shape", c.primitive, c.at);
        r.transform().setLocalScale(c.scale);
        outlineOn(r.gameObject(), kWidth, 0.5f);
        world.step(kDt);
        collect();
        ASSERT_EQ(collector.outlines().size(), 1u);
        const InstanceData& shell = collector.outlines().instances()[0];
        const InstanceData& own = collector.draws().instances()[0];
        const float distance = Vector3::Distance(c.at, camera->transform().position());
        const Vector3 h = primitiveHalfExtents(c.primitive);
        for (int axis = 0; axis < 3; ++axis) {
            Vector3 corner;
            // With one coordinate set, this is the middle of a side, not a true corner, so the
            // growth along each axis is measured by itself.
            corner[axis] = h[axis];
            const float grown = Vector3::Distance(shell.transformPoint(corner), own.transformPoint(corner));
            // Turns the growth from world units back into pixels. The first cube is 10 from the
            // camera and the second about 40, so the second shell must stand out about four times
            // as far in the world to look equally wide.
            const float pixels = grown * collector.view().pixelsPerUnit / distance;
            // A plane has no extent along y, so its shell must not grow there: any thickness would
            // turn the flat shape into a box.
            EXPECT_NEAR(pixels, h[axis] > 0.0f ? kWidth : 0.0f, 1e-3f)
                << "primitive " << static_cast<int>(c.primitive) << " at z " << c.at.z << ", axis " << axis;
        }
        EXPECT_EQ(shell.transformPoint(Vector3::zero()), own.transformPoint(Vector3::zero()))
            << "same centre";
        // A negative scale on one axis reverses the winding of the triangles, so the shell must
        // carry the mirrored flag, or back-face culling would remove the wrong side.
        EXPECT_EQ(collector.outlines().batches()[0].key.mirrored, c.scale.x < 0.0f);
    }
}

TEST_F(OutlineShellTest, ShellsCountTowardsTheInstanceLimit) {
    for (int i = 0; i < 3; ++i)
        outlineOn(shape("Box", PrimitiveType::Cube, {static_cast<float>(i) - 1, 1, 0}).gameObject(), 2.0f,
                  0.5f);
    world.step(kDt);
    SceneCollector::View view = SceneCollector::viewOf(*camera, *settings, 1280, 720);
    // Room for three: the first box and its shell take two places and the second box the last. Its
    // shell and the third box are dropped; the third box's own shell is not counted, as its box
    // was never drawn.
    view.maxInstances = 3;
    collector.collect(world, view, textures);
    EXPECT_EQ(collector.draws().size(), 2u);
    EXPECT_EQ(collector.outlines().size(), 1u);
    EXPECT_EQ(collector.dropped(), 2u) << "the second box's shell, the third box";
}

// A figure 1.8 tall with the conventional part names, standing at the origin.
class FigureTest : public SceneCollectorTest {
protected:
    // The base set-up comes first because it resets the globals and makes the camera. The figure
    // faces +z, the side its eye is on, and the top of its head is at 1.6 + 0.5 * 0.4 = 1.8. The
    // parts are tagged 1 to 8 in the order they are made. The animator gets no controller, so the
    // poses tested come from the state's name alone.
    void SetUp() override {
        SceneCollectorTest::SetUp();
        GameObject& root = world.createObject("Bot");
        animator = root.addComponent<Animator>();
        Transform* r = &root.transform();
        part("Body", PrimitiveType::Capsule, {0, 1.05f, 0}, {0.5f, 0.35f, 0.3f}, 1, r);
        Transform& head = part("Head", PrimitiveType::Sphere, {0, 1.6f, 0}, {0.4f, 0.4f, 0.4f}, 2, r);
        part("EyeL", PrimitiveType::Sphere, {-0.2f, 0, 0.45f}, {0.2f, 0.2f, 0.1f}, 3, &head);
        part("ArmL", PrimitiveType::Capsule, {-0.35f, 1.1f, 0}, {0.15f, 0.3f, 0.15f}, 4, r);
        part("ArmR", PrimitiveType::Capsule, {0.35f, 1.1f, 0}, {0.15f, 0.3f, 0.15f}, 5, r);
        part("LegL", PrimitiveType::Capsule, {-0.12f, 0.4f, 0}, {0.18f, 0.2f, 0.18f}, 6, r);
        part("LegR", PrimitiveType::Capsule, {0.12f, 0.4f, 0}, {0.18f, 0.2f, 0.18f}, 7, r);
        part("Hat", PrimitiveType::Cylinder, {0, 1.9f, 0}, {0.3f, 0.05f, 0.3f}, 8, r);
    }
    // Returns the transform so that another part can hang from it, as the eye does from the head.
    // A child's position is then scaled by its parent: the eye's 0.45 forward becomes 0.45 * 0.4 =
    // 0.18 in the world.
    Transform& part(const std::string& name, PrimitiveType type, const Vector3& at, const Vector3& scale,
                    float tag, Transform* parent) {
        MeshRenderer& r = shape(name, type, at, parent);
        r.transform().setLocalScale(scale);
        r.material().color.r = tag;
        return r.transform();
    }
    // Advances in whole steps until the time is reached, so it can overshoot by part of a step:
    // 0.28 seconds takes 17 steps, about 0.283.
    void play(const std::string& state, float seconds) {
        animator->Play(state);
        for (float t = 0.0f; t < seconds; t += kDt) world.step(kDt);
    }

    Animator* animator = nullptr;
};

TEST_F(FigureTest, DeathLaysTheWholeFigureDownWithoutMovingItsObjects) {
    play("death", 1.5f);
    collect();
    const Vector3 head = centreTagged(2);
    const Vector3 hat = centreTagged(8);
    EXPECT_LT(head.y, 0.5f) << "the head is down near the ground";
    EXPECT_LT(head.z, -1.0f) << "behind where the feet are: fallen on its back";
    EXPECT_LT(hat.z, head.z) << "the hat, above the head, went farther";
    // Lying on its back, the figure's forward direction points up, so the eye's 0.18 in front of
    // the head's centre becomes about 0.18 above it, within the tolerance around 0.2.
    EXPECT_NEAR(centreTagged(3).y, head.y + 0.2f, 0.1f) << "the eyes went with the head and face up";
    // Gameplay still sees the figure standing.
    EXPECT_EQ(world.find("Bot/Head")->transform().position(), (Vector3{0, 1.6f, 0}));
    EXPECT_EQ(world.find("Bot")->transform().rotation(), Quaternion::identity());
}

TEST_F(FigureTest, AHitSwingsTheRightArmAndARunLeansTheWholeFigure) {
    // Collected before any state is played, to have the resting places to compare with. They are
    // kept as copies, since the later calls overwrite the collector's instances.
    collect();
    const Vector3 restArmR = centreTagged(5), restArmL = centreTagged(4), restHat = centreTagged(8);
    play("hit", 0.28f);  // the arm is raised
    collect();
    EXPECT_GT(centreTagged(5).y, restArmR.y + 0.3f);
    EXPECT_LT(Vector3::Distance(centreTagged(4), restArmL), 0.1f) << "the other arm only steadies";
    EXPECT_LT(Vector3::Distance(centreTagged(8), restHat), 1e-5f) << "a part of no conventional name stays";

    play("Run", 1.0f);
    collect();
    // The hat kept still during the hit but moves here: a lean carries the whole figure, while a
    // swing moves parts picked by name.
    EXPECT_GT(centreTagged(8).z, restHat.z + 0.2f) << "leaning into the run";
    EXPECT_NE(centreTagged(6).z, centreTagged(7).z) << "the legs apart";
}

TEST_F(FigureTest, AnAnimatorThatKeysChildrenMovesThemItselfAndIsNoFigure) {
    Value json;
    std::string error;
    // The state has the same name as the built-in death pose but keys a child, the hat, at 2.5
    // instead of its resting 1.9. That tells the two apart: the pose would lay down the head, the
    // key only lifts the hat.
    ASSERT_TRUE(Value::parseJson(R"({"states": {"death": {"length": 1,
        "children": {"Hat": {"position": [{"time": 0, "value": [0, 2.5, 0]}]}}}}})",
                                 json, error));
    AnimatorController::Data data;
    std::vector<std::string> errors;
    ASSERT_TRUE(AnimatorController::parse(json, "hat", data, errors)) << errors.front();
    // The controller must be in place before the state is played. The parsed data is moved into it
    // and is not used again.
    animator->controller = AnimatorController::fromData(std::move(data));
    play("death", 1.5f);
    collect();
    EXPECT_LT(Vector3::Distance(centreTagged(2), {0, 1.6f, 0}), 1e-5f) << "the head stands: no death pose";
    // The single key is at time 0 and the state lasts 1 second, so after 1.5 seconds this also
    // shows that the last value is held.
    EXPECT_LT(Vector3::Distance(centreTagged(8), {0, 2.5f, 0}), 1e-5f) << "the hat is where its key puts it";
}

}  // namespace
}  // namespace kz
