// The window's frame at each quality preset, read back from an offscreen context.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/quality_settings.h"
#include "platform/core/globals.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "tests/platform/window/offscreen_window.h"

namespace kz {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
// Levels as QualitySettings::setLevel takes them: positions in the preset list. Reordering the
// presets would change what the edge test compares.
constexpr int kLow = 0, kHigh = 2, kUltra = 3;

// The window and the renderer are shared by the whole suite, while the world is built afresh for
// each test.
class QualityDrawing : public testing::Test {
protected:
    // The window comes first, as the renderer is initialised against its context. If none opens,
    // renderer_ stays null and SetUp fails each test with a message instead of crashing on it.
    static void SetUpTestSuite() {
        window_ = test::openOffscreenWindow(kWidth, kHeight).release();
        if (!window_) return;
        std::string error;
        renderer_ = new GlRenderer();
        ASSERT_TRUE(renderer_->init(std::filesystem::path(KZ_FONT_DIR) / "DejaVuSans.ttf", error)) << error;
    }
    // The reverse of the set-up order: the renderer goes while the window it drew in still exists.
    static void TearDownTestSuite() {
        delete renderer_;
        delete window_;
        renderer_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(renderer_, nullptr) << "no renderer: see the suite's set-up";
        resetGlobals();
        GameObject& eyes = world.createObject("Main Camera");
        eyes.setTag("MainCamera");
        Camera* camera = eyes.addComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::black();
        eyes.transform().setPosition({0, 0, -5});
        Light* sun = world.createObject("Sun").addComponent<Light>();
        sun->type = LightType::Directional;
        // A cube straight ahead turned on its corner: the face seen has every edge slanting across the
        // pixels.
        GameObject& square = world.createObject("Square");
        // A turn about z, the viewing axis, keeps the front face square to the camera but makes it
        // a diamond, with corners about 1.41 units from the centre. Upright edges could fall
        // exactly between pixels and leave nothing to smooth.
        square.transform().setEulerAngles({0, 0, 45});
        square.transform().setLocalScale({2, 2, 2});
        MeshRenderer* r = square.addComponent<MeshRenderer>();
        r->primitive = PrimitiveType::Cube;
        r->material().color = Color::white();
        world.step(1.0f / 60.0f);
    }
    void TearDown() override { resetGlobals(); }

    // The level is global and must be set before the render it is meant for. The result has four
    // bytes per pixel at the window's size, whatever size the level draws the view at, so frames
    // of different levels can be compared directly.
    std::vector<uint8_t> frameAt(int level) {
        QualitySettings::setLevel(level);
        renderer_->render(world, kWidth, kHeight);
        return renderer_->readPixels(kWidth, kHeight);
    }
    // Pixels neither background nor square (its colour at the centre): the blend of a smoothed or stretched
    // edge.
    static int blended(const std::vector<uint8_t>& rgba) {
        const int square = redAt(rgba, kWidth / 2, kHeight / 2);
        int count = 0;
        // The band follows the square's own shade: with 200 at the centre, reds from 25 to 175
        // count. The margin of 24 at either end keeps small shading differences out.
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i] > 24 && rgba[i] < square - 24) ++count;
        return count;
    }
    static uint8_t redAt(const std::vector<uint8_t>& rgba, int x, int y) {
        return rgba[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
    }

    static inline Window* window_ = nullptr;
    static inline GlRenderer* renderer_ = nullptr;
    World world;
};

TEST_F(QualityDrawing, EveryLevelFillsTheWholeWindowWithTheView) {
    for (int level = 0; level < static_cast<int>(QualitySettings::presets().size()); ++level) {
        const std::vector<uint8_t> frame = frameAt(level);
        // A half-size view left unstretched in one corner of the window would end at this pixel,
        // so the centre also tells whether the view was scaled up.
        EXPECT_GT(redAt(frame, kWidth / 2, kHeight / 2), 120) << "the square, level " << level;
        EXPECT_LT(redAt(frame, 2, 2), 24) << "the background in a corner, level " << level;
        EXPECT_LT(redAt(frame, kWidth - 3, kHeight - 3), 24) << "the far corner, level " << level;
    }
}

// At full resolution without smoothing an edge is hard; Ultra smooths it, Low's stretched half-size view
// blurs it.
TEST_F(QualityDrawing, UltraSmoothsTheEdgesAndLowDrawsFewerPixelsThanHigh) {
    // High's count is the baseline for the other two levels, so it is checked to be small before
    // they are measured against it.
    const int high = blended(frameAt(kHigh));
    EXPECT_LT(high, 20) << "High draws hard edges";
    EXPECT_GT(blended(frameAt(kUltra)), high + 100) << "Ultra smooths them";
    EXPECT_GT(blended(frameAt(kLow)), high + 100) << "Low stretches a view of half the pixels";
    // High is drawn once more after Ultra and Low to show that their smoothing and scaling do not
    // linger in the shared renderer.
    EXPECT_LT(blended(frameAt(kHigh)), 20) << "back at High, the window is drawn straight again";
}

}  // namespace
}  // namespace kz
