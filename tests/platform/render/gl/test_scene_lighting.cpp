/*
 * Checks the lighting values worked out on the CPU for the scene's shaders, without opening a
 * window. The fixture supplies render settings and a view frustum looking along +z from the
 * origin. lightScene cuts a list of light samples down to the suns and lamps worth keeping for
 * that view, and lampsReaching then picks from its result the lamps for one shape. Fog terms and
 * sky colours are derived from the settings and compared with the engine's own fog or with figures
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/scene_lighting.h"
#include "platform/render/gl/view_frustum.h"
#include "platform/render/render_settings.h"

namespace kz {
namespace {

class SceneLightingTest : public testing::Test {
protected:
    void SetUp() override {
        settings = world.createObject("Settings").addComponent<RenderSettings>();
        Camera* camera = world.createObject("Eyes").addComponent<Camera>();
        camera->farClipPlane = 100.0f;
        // The view matrix is applied first and the projection second, so the frustum's planes come
        // out in world space, where the lamps' positions are. The far clip at 100 bounds which
        // lamps count as in view.
        frustum = ViewFrustum(camera->projectionMatrix(1.0f) * camera->worldToCameraMatrix());
    }
    static LightSample sun(float brightness) {
        return {LightType::Directional,
                Color(brightness, brightness, brightness),
                {},
                Vector3::down(),
                0.0f,
                0.0f};
    }
    // The 60 degree angle matters only for spot lights; a point light carries it without using it.
    static LightSample lamp(const Vector3& at, float range, LightType type = LightType::Point) {
        return {type, Color::white(), at, Vector3::forward(), range, 60.0f};
    }

    World world;
    RenderSettings* settings = nullptr;
    ViewFrustum frustum;
};

// The shader's one formula has to agree with the engine's fog for every mode.
TEST_F(SceneLightingTest, FogTermsGiveTheEnginesFogAmountInEveryMode) {
    struct Case {
        FogMode mode;
        float density, start, end;
    };
    // The first case is the plain one: at distance 25, fog from 10 to 60 is (25 - 10) / 50 = 0.3.
    // Equal or reversed distances leave no positive span to divide by, so they have to become a
    // step instead.
    const Case cases[] = {
        {FogMode::Linear, 0.0f, 10.0f, 60.0f},     {FogMode::Linear, 0.0f, 0.0f, 300.0f},
        {FogMode::Linear, 0.0f, 40.0f, 40.0f},  // a wall at 40
        {FogMode::Linear, 0.0f, 50.0f, 20.0f},  // backwards: a wall at the end
        {FogMode::Exponential, 0.05f, 0.0f, 0.0f}, {FogMode::ExponentialSquared, 0.02f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        settings->fog = true;
        settings->fogMode = c.mode;
        settings->fogDensity = c.density;
        settings->fogStartDistance = c.start;
        settings->fogEndDistance = c.end;
        const FogTerms terms = FogTerms::of(*settings);
        // 19.9 and 20, and 39.99 and 40, sit on either side of the two walls, so a step that is a
        // little early or late shows up.
        for (float d : {0.0f, 5.0f, 19.9f, 20.0f, 25.0f, 39.99f, 40.0f, 41.0f, 100.0f, 500.0f})
            EXPECT_NEAR(terms.amount(d), settings->fogAmount(d), 1e-4f)
                << "mode " << static_cast<int>(c.mode) << " " << c.start << ".." << c.end << " at " << d;
    }
    settings->fog = false;
    EXPECT_EQ(FogTerms::of(*settings).amount(1000.0f), 0.0f);
}

TEST_F(SceneLightingTest, TheBrightestSunsAndTheLampsNearestTheViewAreKept) {
    // Only two suns are kept, so 0.2 loses to 1.0 and 0.6, and the black one is no use at all.
    std::vector<LightSample> lights = {sun(0.2f), sun(1.0f), sun(0.6f), sun(0.0f)};
    // At 30 units it is nearer than the lamp at z = 35, so if it were not culled it would take the
    // fourth place in the order checked below.
    lights.push_back(lamp({0, 0, -30}, 5.0f));  // behind the camera, out of reach of the view
    for (int i = 0; i < 10; ++i)
        lights.push_back(lamp({0.0f, 0.0f, 5.0f + 10.0f * static_cast<float>(i)}, 4.0f));
    const SceneLighting l = lightScene(lights, *settings, Vector3::zero(), frustum);
    ASSERT_EQ(l.sunCount, 2);
    EXPECT_EQ(l.sunColor[0].r, 1.0f);
    EXPECT_EQ(l.sunColor[1].r, 0.6f);
    EXPECT_EQ(l.sunDirection[0], Vector3::down());
    ASSERT_EQ(l.lampCount, SceneLighting::kMaxLamps);
    for (int i = 0; i < l.lampCount; ++i)
        EXPECT_EQ(l.lampPositionRange[i].z, 5.0f + 10.0f * static_cast<float>(i));
    // No cosine is below -1, so a limit under it lets every direction through the cone test.
    EXPECT_LT(l.lampSpot[0].w, -1.0f) << "a point light has no cone";
}

TEST_F(SceneLightingTest, ASpotLightCarriesItsDirectionAndCone) {
    const SceneLighting l = lightScene({lamp({0, 0, 10}, 8.0f, LightType::Spot)}, *settings, {}, frustum);
    ASSERT_EQ(l.lampCount, 1);
    EXPECT_EQ(Vector3(l.lampSpot[0].x, l.lampSpot[0].y, l.lampSpot[0].z), Vector3::forward());
    EXPECT_NEAR(l.lampSpot[0].w, std::cos(30.0f * Mathf::Deg2Rad), 1e-6f) << "half of a 60 degree cone";
}

TEST_F(SceneLightingTest, AShapeGetsOnlyTheLampsThatReachItNearestFirst) {
    std::vector<LightSample> lights;
    for (float x : {0.0f, 3.0f, 6.0f, 9.0f, 12.0f, 30.0f}) lights.push_back(lamp({x, 0, 20}, 5.0f));
    const SceneLighting l = lightScene(lights, *settings, Vector3::zero(), frustum);
    ASSERT_EQ(l.lampCount, 5) << "the lamp at x = 30 is out of view";
    // A LampList holds indices into the SceneLighting it was made from, so it means nothing beside
    // another one.
    const auto xOf = [&](const LampList& list, int k) { return l.lampPositionRange[list.at(k)].x; };

    // The reach is the lamp's range plus the shape's radius, 5.1 here. The lamps at 0 and 3 are
    // both 1.5 away and keep their order, the one at 6 is 4.5 away, and the one at 9 is 7.5 away
    // and left out.
    const LampList near = lampsReaching(l, {1.5f, 0.0f, 20.0f}, 0.1f);
    ASSERT_EQ(near.count, 3);
    EXPECT_EQ(xOf(near, 0), 0.0f);
    EXPECT_EQ(xOf(near, 1), 3.0f);
    EXPECT_EQ(xOf(near, 2), 6.0f);

    // A radius of 4 stretches the reach to 9, and the lamps are at most 6 away, so all five
    // compete for the shape's places.
    const LampList many = lampsReaching(l, {6.0f, 0.0f, 20.0f}, 4.0f);
    EXPECT_EQ(many.count, kMaxLampsPerShape) << "five reach it; the farthest is left out";
    EXPECT_EQ(lampsReaching(l, {6.0f, 0.0f, 40.0f}, 1.0f).count, 0);

    // A lower quality level lights a shape with fewer: the nearest of them still.
    const LampList one = lampsReaching(l, {6.0f, 0.0f, 20.0f}, 4.0f, 1);
    ASSERT_EQ(one.count, 1);
    EXPECT_EQ(xOf(one, 0), 6.0f);
    EXPECT_EQ(lampsReaching(l, {1.5f, 0.0f, 20.0f}, 0.1f, 2).count, 2);
}

TEST_F(SceneLightingTest, TheSkyPalesToTheHorizonOrMeltsIntoTheFog) {
    const Color background{0.2f, 0.3f, 0.6f, 0.0f};
    SkyColors clear = skyColors(background, *settings, 1000.0f);
    EXPECT_EQ(clear.zenith, Color(0.2f, 0.3f, 0.6f, 1.0f)) << "the background colour overhead, opaque";
    EXPECT_GT(clear.horizon.r, clear.zenith.r);
    EXPECT_GT(clear.horizon.b, clear.zenith.b);

    settings->fog = true;
    settings->fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    settings->fogMode = FogMode::Linear;
    settings->fogStartDistance = 0.0f;
    settings->fogEndDistance = 50.0f;
    const SkyColors thick = skyColors(background, *settings, 100.0f);
    EXPECT_EQ(thick.horizon, Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Fog that ends at 50 is complete at the far clip of 100, so the whole sky takes the fog
    // colour.
    EXPECT_EQ(thick.zenith, thick.horizon) << "all fog by the far clip: no sky shows through";
    settings->fogEndDistance = 200.0f;
    const SkyColors thin = skyColors(background, *settings, 100.0f);
    // Fog from 0 to 200 is half full at 100, so blue is halfway between 0.6 and 0.5.
    EXPECT_NEAR(thin.zenith.b, 0.55f, 1e-5f) << "halfway to the fog";
}

}  // namespace
}  // namespace kz
