// The 3D renderer's drawing, read back from an offscreen context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/scene_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_outline.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/terrain.h"
#include "platform/sim/sim_world.h"
#include "tests/platform/render/gl/allocation_counter.h"
#include "tests/platform/window/offscreen_window.h"

namespace kz {
namespace {

// The window, the buffers and the draws share this size. Shapes at height 1 centre on row 90, half
// of 180, because the camera stands level at that height.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

// An offscreen colour and depth buffer, bound while it lives.
class DepthTarget {
public:
    // Needs a current GL context, which the suite's set-up makes before any fixture, and so its
    // target, is built. GL_FRAMEBUFFER binds for both drawing and reading, so at() reads what the
    // renderer drew as long as this framebuffer is still the bound one.
    DepthTarget() {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
    }
    // Goes back to the default framebuffer before the buffers are deleted. The context is still
    // there at this point, since the suite deletes its window only after the last test.
    ~DepthTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, buffers_);
        glDeleteFramebuffers(1, &fbo_);
    }
    // The pixel at (x, y) from the bottom left, as RGB bytes.
    Color32 at(int x, int y) const {
        // GL_RGBA writes four bytes a pixel, so the array needs room for alpha even though the
        // tests look only at the colours.
        uint8_t p[4];
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }

private:
    GLuint fbo_ = 0;
    GLuint buffers_[2] = {};
};

// The window and the renderer are made once for the suite, while each test gets its own world,
// camera and target. A test arranges the world, calls draw(), then reads pixels from the target or
// counts from the renderer.
class SceneDrawing : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The suite takes the window over from its smart pointer and deletes it in the tear-down.
        // Without a window the renderer stays null, and SetUp then fails each test with a message
        // before it draws.
        window_ = test::openOffscreenWindow(kWidth, kHeight).release();
        if (!window_) return;
        std::string error;
        renderer_ = new SceneRenderer();
        ASSERT_TRUE(renderer_->init(error)) << error;
    }
    static void TearDownTestSuite() {
        // The renderer goes before the window, because its GL objects belong to the context that
        // was opened with the window.
        delete renderer_;
        delete window_;
        renderer_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(renderer_, nullptr) << "no renderer: see the suite's set-up";
        GameObject& eyes = world.createObject("Main Camera");
        eyes.setTag("MainCamera");
        camera = eyes.addComponent<Camera>();
        camera->backgroundColor = {0.1f, 0.2f, 0.6f, 1.0f};
        // Five units back from the origin and level with y = 1, so a shape at (0, 1, 0) lies in
        // the middle of the picture.
        eyes.transform().setPosition({0, 1, -5});
        Light* sun = world.createObject("Sun").addComponent<Light>();
        sun->type = LightType::Directional;
        sun->transform().setEulerAngles({30, 20, 0});
        settings = world.createObject("Settings").addComponent<RenderSettings>();
    }
    // Returns the renderer so that a test can go on to scale the shape, parent something to it or
    // change its primitive between draws.
    MeshRenderer& shape(PrimitiveType type, const Vector3& at, const Color& color) {
        GameObject& go = world.createObject("Shape");
        go.transform().setPosition(at);
        MeshRenderer* r = go.addComponent<MeshRenderer>();
        r->primitive = type;
        r->material().color = color;
        return *r;
    }
    void draw() {
        world.step(1.0f / 60.0f);  // wakes the objects: cameras, lights and settings register
        renderer_->draw(world, kWidth, kHeight);
    }

    // A row of the picture, one letter a pixel: R red, G green, B anything else,
    // then squeezed to one letter a run with the runs' lengths beside it.
    struct Row {
        std::string runs;
        std::vector<int> lengths;
    };
    // Reads the row pixel by pixel from the left. Pixels B B R R B would give the runs "BRB" with
    // lengths 2, 2 and 1, so an index into one is an index into the other, and the lengths add up
    // to kWidth.
    Row row(int y) const {
        Row out;
        for (int x = 0; x < kWidth; ++x) {
            const Color32 p = target.at(x, y);
            // The camera's background is about (26, 51, 153) in bytes: too little red for R and
            // too little green for G, so it falls through to B. Sky or a blended edge that misses
            // both thresholds does too.
            const char c = p.r > 100 && p.g < 80 ? 'R' : p.g > 200 && p.r < 80 && p.b < 80 ? 'G' : 'B';
            // The first pixel finds no run to compare with, so emptiness is tested before back()
            // is called.
            if (out.runs.empty() || out.runs.back() != c) {
                out.runs += c;
                out.lengths.push_back(0);
            }
            ++out.lengths.back();
        }
        return out;
    }

    static inline Window* window_ = nullptr;
    static inline SceneRenderer* renderer_ = nullptr;
    World world;
    Camera* camera = nullptr;
    RenderSettings* settings = nullptr;
    DepthTarget target;
};

TEST_F(SceneDrawing, ALitShapeShowsItsColourWithTheSkyAroundIt) {
    shape(PrimitiveType::Cube, {0, 1, 0}, Color::red());
    draw();
    EXPECT_EQ(renderer_->drawCalls(), 2) << "the cubes' one draw, then the sky";
    const Color32 middle = target.at(kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.r, 120);
    EXPECT_LT(middle.g, 60);
    EXPECT_LT(middle.b, 60);
    // Straight up the view the sky is near the camera's background; lower down it pales.
    const Color32 top = target.at(kWidth / 2, kHeight - 1);
    // Column 2 is well clear of the cube, and half height is where a level camera sees the
    // horizon.
    const Color32 low = target.at(2, kHeight / 2);
    EXPECT_GT(top.b, top.r + 60);
    EXPECT_GT(low.r, top.r) << "paler towards the horizon";
}

TEST_F(SceneDrawing, FogTurnsFarShapesToItsColourAndTheFarClipHidesThem) {
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->farClipPlane = 200.0f;
    settings->fog = true;
    settings->fogColor = {0.0f, 1.0f, 0.0f, 1.0f};
    settings->fogMode = FogMode::Linear;
    settings->fogStartDistance = 5.0f;
    settings->fogEndDistance = 30.0f;
    // The cube is 8 units deep, so its front face is at z = 56, which is 61 units from the camera.
    // That is past the fog's end at 30 but inside the far clip at 200, so it shows as pure fog
    // colour.
    shape(PrimitiveType::Cube, {0, 1, 60}, Color::white()).transform().setLocalScale({8, 8, 8});
    draw();
    const Color32 fogged = target.at(kWidth / 2, kHeight / 2);
    EXPECT_LT(fogged.r, 10);
    EXPECT_GT(fogged.g, 245);
    // Now the clip at 50 comes before the face at 61. The background's green is about 51 and its
    // blue about 153, which the two checks below tell apart from fog green.
    camera->farClipPlane = 50.0f;
    draw();
    const Color32 clipped = target.at(kWidth / 2, kHeight / 2);
    EXPECT_LT(clipped.g, 80) << "the background, not the fogged cube";
    EXPECT_GT(clipped.b, 130);
}

TEST_F(SceneDrawing, ALampLightsOnlyWhatIsWithinItsRange) {
    camera->clearFlags = CameraClearFlags::SolidColor;
    world.find("Sun")->setActive(false);
    // With the sun off and the ambient light black, the lamp is the only light left, so any
    // brightness on a quad comes from it.
    settings->ambientSkyColor = settings->ambientEquatorColor = settings->ambientGroundColor = Color::black();
    shape(PrimitiveType::Quad, {-1.5f, 1, 0}, Color::white()).transform().setLocalScale({2, 2, 1});
    shape(PrimitiveType::Quad, {1.5f, 1, 0}, Color::white()).transform().setLocalScale({2, 2, 1});
    GameObject& lampObject = world.createObject("Lamp");
    lampObject.transform().setPosition({-1.5f, 1, -1});
    Light* lamp = lampObject.addComponent<Light>();
    // The lamp is 1 unit in front of the left quad's centre. The nearest edge of the right quad,
    // at x = 0.5, is 2 units across and 1 unit deep, or about 2.24 away, just beyond this range.
    lamp->range = 2.0f;
    lamp->intensity = 2.0f;
    draw();
    const int y = kHeight / 2;
    // The quads' centres are 1.5 units to either side at a depth of 5. With a 60 degree vertical
    // view, 90 pixels cover about 2.89 units there, so 1.5 units come to about 47 pixels.
    EXPECT_GT(target.at(kWidth / 2 - 47, y).r, 100) << "the quad before the lamp";
    EXPECT_LT(target.at(kWidth / 2 + 47, y).r, 40) << "the quad out of its reach";
}

TEST_F(SceneDrawing, ATerrainIsOneDrawOfItsLayers) {
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->transform().setEulerAngles({30, 0, 0});
    GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({-50, 0, -10});
    Terrain* terrain = ground.addComponent<Terrain>();
    terrain->terrainData.terrainLayers.resize(1);
    // With a single texel, every point of the ground reads the same gold however the layer is
    // tiled.
    terrain->terrainData.terrainLayers[0].diffuseTexture =
        Texture::fromPixels("gold", 1, 1, {Color32(255, 200, 0, 255)});
    draw();
    // A solid background needs no sky draw, so the one call is the terrain's.
    EXPECT_EQ(renderer_->drawCalls(), 1);
    const Color32 below = target.at(kWidth / 2, 10);
    // The background has far more blue than red, so this check cannot pass on a pixel that missed
    // the ground.
    EXPECT_GT(below.r, below.b + 60) << "the layer's gold, lit";
}

TEST_F(SceneDrawing, AnOutlineRimsTheShapeAndItsChildrenOnlyWhileEnabled) {
    camera->clearFlags = CameraClearFlags::SolidColor;
    // Bright all over, so that every side of a red shape reads as red.
    settings->ambientSkyColor = settings->ambientEquatorColor = settings->ambientGroundColor = Color::white();
    MeshRenderer& crate = shape(PrimitiveType::Cube, {0.5f, 1, 0}, Color::red());
    GameObject& knob = world.createObject("Knob", &crate.transform());
    // The knob is a child of the crate at x = 0.5, so it stands at x = -1.5 with background
    // between the two. Both centres are on the row that is read.
    knob.transform().setLocalPosition({-2, 0, 0});
    knob.addComponent<MeshRenderer>()->primitive = PrimitiveType::Sphere;
    knob.getComponent<MeshRenderer>()->material().color = Color::red();
    MeshOutline* outline = crate.gameObject().addComponent<MeshOutline>();
    outline->color = Color::green();
    outline->width = 4.0f;
    // The same scene is drawn without the outline first, to give the call count and shape widths
    // that the outlined picture is compared with.
    outline->setEnabled(false);
    draw();
    const int plainCalls = renderer_->drawCalls();
    const Row plain = row(kHeight / 2);
    ASSERT_EQ(plain.runs, "BRBRB") << "the knob, then the crate";

    outline->setEnabled(true);
    draw();
    EXPECT_EQ(renderer_->drawCalls(), plainCalls + 2) << "one more draw per mesh outlined";
    const Row rimmed = row(kHeight / 2);
    ASSERT_EQ(rimmed.runs, "BGRGBGRGB") << "each shape between two rims";
    // The odd runs below 8 are the rims, 2 and 6 the shapes, and the rest background. A width of 4
    // may come out one pixel more or less where an edge falls between pixels.
    for (size_t i : {1u, 3u, 5u, 7u}) {
        EXPECT_GE(rimmed.lengths[i], 3) << "rim " << i;
        EXPECT_LE(rimmed.lengths[i], 5) << "rim " << i;
    }
    EXPECT_EQ(rimmed.lengths[2], plain.lengths[1]) << "the rim leaves the knob whole";
    EXPECT_EQ(rimmed.lengths[6], plain.lengths[3]) << "the rim leaves the crate whole";

    // A flat shape: rimmed too, though its shell lies in its own plane.
    crate.primitive = PrimitiveType::Quad;
    // Hiding the knob leaves one shape in the row, so the runs shrink to background, rim, shape,
    // rim, background.
    knob.setActive(false);
    draw();
    const Row flat = row(kHeight / 2);
    EXPECT_EQ(flat.runs, "BGRGB");

    test::startCountingAllocations();
    // Calls the renderer directly, because draw() would also step the world and count that work.
    // The draw just above has already let the renderer grow whatever it keeps between frames.
    for (int frame = 0; frame < 3; ++frame) renderer_->draw(world, kWidth, kHeight);
    EXPECT_EQ(test::stopCountingAllocations(), 0);
}

TEST_F(SceneDrawing, TwoThousandShapesDrawInAFewCallsAndSteadyFramesAllocateNothing) {
    // The path is relative, so the test has to run from the directory that holds tests/. The
    // drawing below uses this loaded world; the fixture's own world is left out.
    SimWorld sim = SimWorld::load("tests/fixtures/render/shapes_2000.json");
    ASSERT_TRUE(sim.ok()) << sim.errors();
    sim.step(2);
    renderer_->draw(sim.world(), kWidth, kHeight);
    EXPECT_GT(renderer_->shapesDrawn(), 1000);
    // More than 1000 shapes in fewer than 50 calls means over 20 shapes a call on average, which
    // one draw per shape could not reach.
    EXPECT_LT(renderer_->drawCalls(), 50) << "one draw per shape, tessellation and texture, and the sky";
    test::startCountingAllocations();
    for (int frame = 0; frame < 3; ++frame) renderer_->draw(sim.world(), kWidth, kHeight);
    EXPECT_EQ(test::stopCountingAllocations(), 0);
}

}  // namespace
}  // namespace kz
