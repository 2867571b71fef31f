/*
 * Exercises cameras, follow rigs, fog, lights and picking rays in a small world stepped at 60
 * frames a second. make() creates an object with one component, and frames() advances the world so
 * that rigs can move the main camera. Projection, fog and ray tests read their results straight
 * from the component without stepping. The ray tests also depend on the global Screen size, which
 * they set or read themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/screen.h"
#include "platform/core/globals.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"

namespace kz {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class RenderTest : public testing::Test {
protected:
    // The world member is constructed before SetUp() runs, so the reset comes after the world
    // exists and before the test adds objects to it.
    void SetUp() override { resetGlobals(); }

    template <class T>
    T& make(const char* name, const char* tag = "Untagged") {
        GameObject& go = world.createObject(name);
        // The tag is set before the component is added, so a camera finds its object already
        // tagged when it joins.
        go.setTag(tag);
        return *go.addComponent<T>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kDt);
    }

    World world;
};

void expectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    // Comparing axis by axis makes a failure name the one that is off.
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(RenderTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    make<Camera>("Minimap");
    Camera& first = make<Camera>("Eyes", "MainCamera");
    Camera& second = make<Camera>("Spare", "MainCamera");
    EXPECT_EQ(Camera::main(), &first) << "found before the scene's first frame too";
    frames(1);
    EXPECT_EQ(Camera::main(), &first);
    // The untagged camera is in this list too; the tag matters only to main().
    EXPECT_EQ(Camera::allCameras().size(), 3u);
    // Switching off the whole object and, below, just the component both take a camera out of the
    // running at once, without a frame in between.
    first.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), &second);
    second.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, PointsProjectIntoTheViewportAndBehindTheCameraReadsNegative) {
    Camera& cam = make<Camera>("Eyes", "MainCamera");
    cam.transform().setPosition({0.0f, 1.0f, -10.0f});
    // x and y are fractions of the view and z is the distance in front of the camera, here from z
    // = -10 to 0.
    expectNear(cam.WorldToViewportPoint({0.0f, 1.0f, 0.0f}, 16.0f / 9.0f), {0.5f, 0.5f, 10.0f});
    const Vector3 above =
        cam.WorldToViewportPoint({0.0f, 1.0f + std::tan(30.0f * Mathf::Deg2Rad) * 10.0f, 0.0f}, 1.0f);
    EXPECT_NEAR(above.y, 1.0f, 1e-4f) << "the top edge of a 60 degree view";
    const Vector3 right = cam.WorldToViewportPoint({2.0f, 1.0f, 0.0f}, 1.0f);
    EXPECT_GT(right.x, 0.5f) << "scene +x is to the right";
    // Ten units behind the camera. The sign of z is what tells such a point from a visible one.
    EXPECT_LT(cam.WorldToViewportPoint({0.0f, 1.0f, -20.0f}, 1.0f).z, 0.0f);
    // The viewport fractions times the screen size, 0.5 * 800 and 0.5 * 600, with the depth
    // carried over unchanged.
    expectNear(cam.WorldToScreenPoint({0.0f, 1.0f, 0.0f}, 800.0f, 600.0f), {400.0f, 300.0f, 10.0f});
}

TEST_F(RenderTest, TheFollowCameraPutsTheMainCameraOverTheTargetsShoulder) {
    Camera& cam = make<Camera>("Eyes", "MainCamera");
    GameObject& target = world.createObject("CameraRoot");
    FollowCamera& rig = make<FollowCamera>("Rig");
    rig.follow = &target;
    // Without damping the camera reaches its place within the frame, so one step is enough for
    // exact checks.
    rig.damping = 0.0f;
    rig.lens.farClipPlane = 150.0f;
    target.transform().setPosition({0.0f, 1.5f, 0.0f});
    frames(1);
    // The rig's default offsets add up to (1, 0.4, -4) from the target at height 1.5.
    expectNear(cam.transform().position(), {1.0f, 1.9f, -4.0f});
    EXPECT_FLOAT_EQ(cam.farClipPlane, 150.0f);
    // The rig's lens overwrites the camera's own settings, including the field of view the test
    // leaves at the lens's default.
    EXPECT_FLOAT_EQ(cam.fieldOfView, 40.0f);

    target.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    frames(1);
    // The offset turns with the target: after a quarter turn about y, (1, 0.4, -4) becomes (-4,
    // 0.4, -1).
    expectNear(cam.transform().position(), {-4.0f, 1.9f, -1.0f});
    expectNear(cam.transform().forward(), {1.0f, 0.0f, 0.0f});  // looks where the target faces
}

TEST_F(RenderTest, DampingEasesTheCameraAfterItsFirstPlacement) {
    Camera& cam = make<Camera>("Eyes", "MainCamera");
    GameObject& target = world.createObject("CameraRoot");
    FollowCamera& rig = make<FollowCamera>("Rig");
    rig.follow = &target;
    // Clearing the shoulder and arm offsets leaves just the 4 units behind the target, so x shows
    // the easing alone.
    rig.shoulderOffset = {};
    rig.verticalArmLength = 0.0f;
    rig.damping = 0.5f;
    frames(1);
    // The first placement jumps straight to the goal despite the damping; otherwise the camera
    // would drift in from wherever it was created.
    expectNear(cam.transform().position(), {0.0f, 0.0f, -4.0f});
    target.transform().setPosition({10.0f, 0.0f, 0.0f});
    frames(1);
    const float x = cam.transform().position().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 10.0f);
    frames(30);
    // The tolerance is that hundredth of the 10 unit gap. Together with the single frame above, 31
    // frames have passed since the target moved, slightly more than the half second.
    EXPECT_NEAR(cam.transform().position().x, 10.0f, 0.1f) << "a hundredth of the gap is left after 0.5 s";
}

TEST_F(RenderTest, TheFollowCameraWithTheHighestPriorityLeads) {
    GameObject& a = world.createObject("A");
    GameObject& b = world.createObject("B");
    // The targets stand 50 units apart, far more than the rig's offset, so the camera's x tells
    // which rig leads.
    b.transform().setPosition({50.0f, 0.0f, 0.0f});
    Camera& cam = make<Camera>("Eyes", "MainCamera");
    FollowCamera& low = make<FollowCamera>("Low");
    FollowCamera& high = make<FollowCamera>("High");
    low.follow = &a;
    high.follow = &b;
    low.priority = 20;
    high.priority = 30;
    frames(1);
    EXPECT_EQ(world.service<RenderSystem>().liveFollowCamera(), &high);
    EXPECT_GT(cam.transform().position().x, 40.0f);
    high.setEnabled(false);
    frames(1);
    // One frame takes the camera from beyond 40 to below 10, so handing over to the other rig is
    // not a slow glide here.
    EXPECT_LT(cam.transform().position().x, 10.0f);
}

TEST_F(RenderTest, TheScenesRenderSettingsAreReachedThroughActive) {
    EXPECT_EQ(RenderSettings::active(), nullptr);
    RenderSettings& s = make<RenderSettings>("Sky");
    frames(1);
    ASSERT_EQ(RenderSettings::active(), &s);
    // Writing through active() has to change the component itself, not a copy. The colour is
    // compared as Color32 because it makes a round trip from bytes to floats and back.
    RenderSettings::active()->fogColor = Color(Color32(6, 18, 84, 0));
    EXPECT_EQ(Color32(s.fogColor), Color32(6, 18, 84, 0));
}

struct FogCase {
    FogMode mode;
    float distance;
    float amount;
};

TEST_F(RenderTest, FogHidesMoreWithDistanceInEachMode) {
    RenderSettings& s = make<RenderSettings>("Sky");
    s.fogStartDistance = 10.0f;
    s.fogEndDistance = 30.0f;
    s.fogDensity = 0.1f;
    // The distance is far past fogEndDistance, so zero here comes from the switch and not from the
    // range.
    EXPECT_EQ(s.fogAmount(100.0f), 0.0f) << "fog off";
    s.fog = true;
    // Linear fog at 20 is (20 - 10) / (30 - 10) = 0.5, held to 0 before the start and 1 past the
    // end. The other modes use density times distance: at 10 that is 1, whose square is also 1, so
    // both agree. At 20 the square is 4, which tells them apart.
    const FogCase cases[] = {
        {FogMode::Linear, 5.0f, 0.0f},
        {FogMode::Linear, 20.0f, 0.5f},
        {FogMode::Linear, 40.0f, 1.0f},
        {FogMode::Exponential, 10.0f, 1.0f - std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 10.0f, 1.0f - std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 20.0f, 1.0f - std::exp(-4.0f)},
    };
    for (const auto& c : cases) {
        s.fogMode = c.mode;
        EXPECT_NEAR(s.fogAmount(c.distance), c.amount, 1e-5f)
            << static_cast<int>(c.mode) << " at " << c.distance;
    }
}

TEST_F(RenderTest, TheRendererSeesEnabledLightsOnly) {
    Light& sun = make<Light>("Sun");
    sun.type = LightType::Directional;
    Light& torch = make<Light>("Torch");
    frames(1);
    EXPECT_EQ(world.service<RenderSystem>().lights().size(), 2u);
    torch.gameObject().setActive(false);
    // An assertion that stops the test, because front() on an empty list would be undefined.
    ASSERT_EQ(world.service<RenderSystem>().lights().size(), 1u);
    EXPECT_EQ(world.service<RenderSystem>().lights().front(), &sun);
}

TEST(Rays, KeepAUnitDirectionAndWalkAlongIt) {
    const Ray ray({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 4.0f});
    EXPECT_EQ(ray.direction(), Vector3(0.0f, 0.0f, 1.0f));
    // The direction's length of 4 is normalised away, so 2.5 means units walked: z goes from 3 to
    // 5.5, not to 13. Negative distances go back behind the origin.
    EXPECT_EQ(ray.getPoint(2.5f), Vector3(1.0f, 2.0f, 5.5f));
    EXPECT_EQ(ray.getPoint(-1.0f), Vector3(1.0f, 2.0f, 2.0f));
    EXPECT_EQ(Ray({}, Vector3::zero()).direction(), Vector3::zero()) << "a zero direction stays zero, not NaN";
}

class CameraRays : public RenderTest {
protected:
    Camera& turnedCamera() {
        Camera& cam = make<Camera>("Eyes", "MainCamera");
        cam.transform().setPosition({2.0f, 1.0f, -3.0f});
        // Turned about all three axes, so a swapped axis or a lost roll shows up in the ray tests.
        cam.transform().setEulerAngles({20.0f, 45.0f, 10.0f});
        return cam;
    }
};

TEST_F(CameraRays, TheScreenCentreLooksStraightAheadFromTheNearPlane) {
    Camera& cam = turnedCamera();
    const Transform& t = cam.transform();
    const Ray ray = cam.ScreenPointToRay({Screen::width() / 2.0f, Screen::height() / 2.0f, 0.0f});
    expectNear(ray.direction(), t.forward());
    expectNear(ray.origin(), t.position() + t.forward() * cam.nearClipPlane);
    // The z of 7 must not matter: the ray still starts on the near plane, as the one through the
    // screen point with z = 0 does.
    const Ray viewport = cam.ViewportPointToRay({0.5f, 0.5f, 7.0f});
    expectNear(viewport.direction(), t.forward());
    expectNear(viewport.origin(), ray.origin());
}

TEST_F(CameraRays, CornersSpanTheVerticalFieldOfViewAndTheScreensAspect) {
    struct Case {
        int width, height;
        float vx, vy;
    };
    const Case cases[] = {
        {1280, 720, 0.0f, 0.0f}, {1280, 720, 1.0f, 0.0f}, {1280, 720, 0.0f, 1.0f},
        {1280, 720, 1.0f, 1.0f}, {720, 1280, 1.0f, 1.0f}, {720, 1280, 0.0f, 0.25f},
    };
    Camera& cam = turnedCamera();
    cam.fieldOfView = 50.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at (" << c.vx << ", " << c.vy << ")");
        // ViewportPointToRay() takes no aspect and reads it from Screen, so the size has to be set
        // before the rays are cast.
        Screen::setSize(c.width, c.height);
        const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        const float halfHeight = std::tan(25.0f * Mathf::Deg2Rad);
        // Viewport 0..1 is mapped to -1..1 and scaled to the view's half extents at depth 1. For
        // 720 x 1280 at (0, 0.25), tan 25 is about 0.466, giving x = -0.466 * 0.5625 = -0.262 and
        // y = -0.5 * 0.466 = -0.233.
        const Vector3 local{(c.vx * 2.0f - 1.0f) * halfHeight * aspect, (c.vy * 2.0f - 1.0f) * halfHeight, 1.0f};
        const Ray ray = cam.ViewportPointToRay({c.vx, c.vy, 0.0f});
        expectNear(ray.direction(), cam.transform().rotation() * local.normalized());
        const Ray screen = cam.ScreenPointToRay({c.vx * c.width, c.vy * c.height, 0.0f});
        expectNear(screen.direction(), ray.direction());
        expectNear(screen.origin(), ray.origin());
        // A point along the ray projects back where it started, so picking agrees with drawing.
        const Vector3 back = cam.WorldToViewportPoint(ray.getPoint(12.0f), aspect);
        EXPECT_NEAR(back.x, c.vx, 1e-4f);
        EXPECT_NEAR(back.y, c.vy, 1e-4f);
    }
}

TEST_F(CameraRays, AnOrthographicCameraCastsParallelRaysAcrossItsSize) {
    Camera& cam = turnedCamera();
    cam.orthographic = true;
    cam.orthographicSize = 4.0f;
    Screen::setSize(800, 400);
    const Transform& t = cam.transform();
    const Ray corner = cam.ViewportPointToRay({1.0f, 1.0f, 0.0f});
    expectNear(corner.direction(), t.forward());
    // orthographicSize is half the view's height, 4, and the 2:1 screen makes the half width 8.
    // The corner moves the ray's origin while its direction stays the camera's forward.
    expectNear(corner.origin(),
               t.position() + t.rotation() * Vector3{8.0f, 4.0f, cam.nearClipPlane});
}

}  // namespace
}  // namespace kz
