// The window build's drawing, read back from an offscreen context: what a
// player would see, checked by pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "platform/app/application.h"
#include "platform/app/screen.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/window/offscreen_window.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first

    // A pixel by screen position, y up (as the engine places things).
    uint32_t at(int x, int y) const {
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16;
    }
    int distinctColours() const {
        std::set<uint32_t> seen;
        for (int y = 0; y < height; y += 2)
            for (int x = 0; x < width; x += 2) seen.insert(at(x, y));
        return static_cast<int>(seen.size());
    }
    // Share of the pixels in the rectangle that differ clearly from its most common colour.
    double inkIn(const kz::Rect& r) const {
        std::map<uint32_t, int> counts;
        std::vector<uint32_t> pixels;
        for (int y = std::max(0, int(r.y)); y < std::min(height, int(r.y + r.height)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(width, int(r.x + r.width)); ++x) {
                pixels.push_back(at(x, y));
                ++counts[pixels.back()];
            }
        if (pixels.empty()) return 0.0;
        uint32_t background = 0;
        int most = 0;
        for (auto [c, n] : counts)
            if (n > most) most = n, background = c;
        auto channel = [](uint32_t c, int s) { return static_cast<int>((c >> s) & 0xff); };
        int ink = 0;
        for (uint32_t c : pixels) {
            int d = 0;
            for (int s : {0, 8, 16}) d += std::abs(channel(c, s) - channel(background, s));
            ink += d > 60;
        }
        return static_cast<double>(ink) / static_cast<double>(pixels.size());
    }
    // Pixels that differ between the same-sized rectangles a and b (as a share of one).
    double difference(const kz::Rect& a, const kz::Rect& b) const {
        int differ = 0, total = 0;
        for (int y = 0; y < int(a.height); ++y)
            for (int x = 0; x < int(a.width); ++x, ++total)
                differ += at(int(a.x) + x, int(a.y) + y) != at(int(b.x) + x, int(b.y) + y);
        return total ? static_cast<double>(differ) / total : 0.0;
    }
};

class Screenshots : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_ = kz::test::openOffscreenWindow(kWidth, kHeight).release();
        if (!window_) return;
        std::string error;
        renderer_ = new kz::GlRenderer();
        ASSERT_TRUE(renderer_->init(std::filesystem::path(KZ_FONT_DIR) / "DejaVuSans.ttf", error)) << error;
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete window_;
    }
    void SetUp() override {
        ASSERT_NE(renderer_, nullptr) << "no renderer: see the suite's set-up";
    }

    // Loads the scene, runs it for `seconds` and reads back the frame.
    Image shoot(kz::SimWorld& world, double seconds) {
        EXPECT_TRUE(world.ok()) << world.errors();
        // After the world: a new one starts from the default screen.
        kz::Screen::setSize(window_->width(), window_->height());
        world.step();
        world.advance(seconds);
        renderer_->render(world.world(), window_->width(), window_->height());
        return {window_->width(), window_->height(), renderer_->readPixels(window_->width(), window_->height())};
    }
    static kz::Rect rectOf(kz::SimWorld& world, std::string_view path) {
        kz::GameObject* go = world.find(path);
        EXPECT_NE(go, nullptr) << path;
        const kz::RectTransform* rt = go ? go->getComponent<kz::RectTransform>() : nullptr;
        return rt ? rt->screenRect() : kz::Rect{};
    }

    static inline kz::Window* window_ = nullptr;
    static inline kz::GlRenderer* renderer_ = nullptr;
};

// A scene with the language already chosen and the news read, as on a second launch.
kz::SimWorld scene(std::string_view name, std::string_view language = "English") {
    kz::SimWorld::Options o;
    o.store = kz::Store::openMemory();
    o.store->setString("Language", std::string(language));
    o.store->setInt("lng", 1);
    o.store->setInt("zor4", 1);
    o.scene = std::string(name);
    return kz::SimWorld(std::move(o));
}

TEST_F(Screenshots, MenuIsDrawnWithItsTitleAndButtons) {
    kz::SimWorld world = scene("menu");
    const Image image = shoot(world, 0.5);
    EXPECT_GT(image.distinctColours(), 50) << "the menu looks blank";
    const double title = image.inkIn(rectOf(world, "Canvas/Title"));
    EXPECT_GT(title, 0.04) << "no title text drawn";
    EXPECT_LT(title, 0.8) << "the title is a filled block, not text";
    // "Play" is a short word across a wide button: about 2% of it is ink, none without the label.
    EXPECT_GT(image.inkIn(rectOf(world, "Canvas/Play/Label")), 0.01) << "the play button has no label";
}

TEST_F(Screenshots, RussianMenuDrawsItsTitle) {
    kz::SimWorld world = scene("menu", "Russian");
    const Image image = shoot(world, 0.5);
    EXPECT_GT(image.inkIn(rectOf(world, "Canvas/Title")), 0.04);
}

TEST_F(Screenshots, CyrillicLettersAreGlyphsNotBoxes) {
    kz::SimWorld world = kz::SimWorld::load("tests/platform/window/fixtures/cyrillic.json");
    const Image image = shoot(world, 0.0);
    const kz::Rect zhe = rectOf(world, "Canvas/Zhe"), ef = rectOf(world, "Canvas/Ef"),
                   missing = rectOf(world, "Canvas/Missing");
    EXPECT_GT(image.inkIn(zhe), 0.05);
    EXPECT_GT(image.inkIn(ef), 0.05);
    // Two letters drawn as the same missing-glyph box would match pixel for pixel.
    EXPECT_GT(image.difference(zhe, ef), 0.05);
    EXPECT_GT(image.difference(zhe, missing), 0.05);
}

TEST_F(Screenshots, PhysicsDemoDrawsItsWorld) {
    kz::SimWorld world = scene("assets/scenes/yard_demo.json");
    const Image image = shoot(world, 1.0);
    EXPECT_GT(image.distinctColours(), 200) << "the 3D view looks blank";
    EXPECT_GT(renderer_->drawCalls(), 0);
}

}  // namespace
