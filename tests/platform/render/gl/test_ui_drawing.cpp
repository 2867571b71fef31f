// The UI renderer's drawing, read back from an offscreen context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <epoxy/gl.h>

#include "platform/app/application.h"
#include "platform/app/screen.h"
#include "platform/render/gl/advert_layout.h"
#include "platform/render/gl/ui_renderer.h"
#include "platform/sim/sim_world.h"
#include "platform/store/store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/png_file.h"
#include "tests/platform/render/gl/allocation_counter.h"
#include "tests/platform/window/offscreen_window.h"

namespace kz {
namespace {

// An offscreen framebuffer of any size, bound while it lives.
class Target {
public:
    Target(int width, int height) : width_(width), height_(height) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glViewport(0, 0, width, height);
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        Screen::setSize(width, height);
    }
    ~Target() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteFramebuffers(1, &fbo_);
        Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    // RGBA rows, bottom row first, so (x, y) is as the engine places things.
    void read() {
        pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    }
    int brightness(Vector2 at) const { return brightness(static_cast<int>(at.x), static_cast<int>(at.y)); }
    int brightness(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
        return (pixels_[i] + pixels_[i + 1] + pixels_[i + 2]) / 3;
    }
    // Share of the rectangle's pixels brighter than `level`.
    double brighterIn(const Rect& r, int level) const {
        int bright = 0, all = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x, ++all)
                bright += brightness(x, y) > level;
        return all ? static_cast<double>(bright) / all : 0.0;
    }
    // With KZ_SCREENSHOT_DIR set, keeps what was drawn to look at.
    void keep(const std::string& name) const {
        const char* dir = std::getenv("KZ_SCREENSHOT_DIR");
        if (!dir) return;
        std::vector<uint8_t> topFirst(pixels_.size());
        const size_t row = static_cast<size_t>(width_) * 4;
        for (int y = 0; y < height_; ++y)
            std::copy_n(&pixels_[static_cast<size_t>(y) * row], row, &topFirst[static_cast<size_t>(height_ - 1 - y) * row]);
        writePng(std::filesystem::path(dir) / (name + ".png"), width_, height_, topFirst);
    }

private:
    int width_, height_;
    GLuint fbo_ = 0, colour_ = 0;
    std::vector<uint8_t> pixels_;
};

class UiDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_ = test::openOffscreenWindow(320, 240).release();
        if (!window_) return;
        std::string error;
        ui_ = new UiRenderer();
        ASSERT_TRUE(ui_->init({}, error)) << error;
    }
    static void TearDownTestSuite() {
        delete ui_;
        delete window_;
        ui_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(ui_, nullptr) << "no renderer: see the suite's set-up";
    }

    // A root canvas, and a rectangle under `parent` at `center` (from the parent's middle) of `size`.
    static GameObject& canvasIn(World& world) {
        GameObject& canvas = world.createObject("Canvas");
        canvas.addComponent<Canvas>();
        return canvas;
    }
    static GameObject& rect(World& world, GameObject& parent, const std::string& name, Vector2 center,
                            Vector2 size) {
        GameObject& go = world.createObject(name, &parent.transform());
        auto* rt = go.addComponent<RectTransform>();
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        return go;
    }

    static inline Window* window_ = nullptr;
    static inline UiRenderer* ui_ = nullptr;
};

TEST_F(UiDrawing, AdvertCardIsDrawnWhereTheWindowRoutesClicks) {
    for (auto [w, h] : {std::pair{1280, 720}, {720, 1280}}) {
        for (const SimulatedAds::Showing showing :
             {SimulatedAds::Showing{AdKind::Interstitial, 3.2f, false},
              SimulatedAds::Showing{AdKind::RewardedVideo, 0.0f, true}}) {
            Target target(w, h);
            const int before = ui_->drawCalls();
            ui_->drawAdvert(showing, w, h);
            EXPECT_EQ(ui_->drawCalls() - before, 1) << "the card, its text and symbols share the atlas";
            target.read();
            const std::string name = std::string(showing.kind == AdKind::Interstitial ? "advert" : "rewarded") +
                                     "_" + std::to_string(w) + "x" + std::to_string(h);
            target.keep(name);
            const AdvertLayout layout = AdvertLayout::of(w, h);
            EXPECT_LT(target.brightness(2, 2), 30) << name << ": the game behind is dimmed";
            // The × is white on a dark button: some of the button, not all of it.
            const double cross = target.brighterIn(layout.closeButton, 200);
            EXPECT_GT(cross, 0.04) << name;
            EXPECT_LT(cross, 0.5) << name;
            // The header's label ("Advertisement", "Rewarded video") is drawn left of the button.
            const Rect header(layout.card.x, layout.closeButton.y, layout.closeButton.x - layout.card.x,
                              layout.closeButton.height);
            EXPECT_GT(target.brighterIn(header, 200), 0.02) << name;
        }
    }
}

SimWorld shellScene(std::string_view scene, std::string_view language = "English") {
    SimWorld::Options o;
    o.store = Store::openMemory();
    o.store->setString("Language", std::string(language));
    o.store->setInt("lng", 1);
    o.store->setInt("zor4", 1);  // The news read: its card would dim the menu
    o.scene = std::string(scene);
    return SimWorld(std::move(o));
}

TEST_F(UiDrawing, MenuTakesOneDrawCallAndSteadyFramesAllocateNothing) {
    for (const char* language : {"English", "Russian"}) {
        Target target(1280, 720);
        SimWorld world = shellScene("menu", language);
        ASSERT_TRUE(world.ok()) << world.errors();
        world.advance(0.5);
        ui_->draw(world.world(), 1280, 720);
        EXPECT_EQ(ui_->drawCalls(), 1) << "text and plain colours share one texture";
        target.read();
        target.keep(std::string("menu_") + language);
        EXPECT_GT(target.brighterIn(Rect(90, 560, 420, 160), 200), 0.03) << "the title is drawn";

        test::startCountingAllocations();
        for (int frame = 0; frame < 3; ++frame) ui_->draw(world.world(), 1280, 720);
        EXPECT_EQ(test::stopCountingAllocations(), 0) << language;
    }
}

// A stem about a pixel wide whose middle falls between two pixel centres
// still shows: the edge's softness follows the screen's scale, not the field's
// slope between neighbouring pixels, which is flat across the stem's ridge.
TEST_F(UiDrawing, ThinStemsShowAtEverySubPixelOffset) {
    Target target(320, 240);
    SimWorld world = SimWorld::load("tests/fixtures/render/thin_glyphs.json");
    ASSERT_TRUE(world.ok()) << world.errors();
    world.advance(0.1);
    ui_->draw(world.world(), 320, 240);
    target.read();
    target.keep("thin_glyphs");
    for (const int size : {9, 11, 13}) {
        for (int k = 0; k < 8; ++k) {
            // The label's box, as the fixture places it.
            const float x = 20.0f + 30.0f * static_cast<float>(k) + static_cast<float>(k) / 4.0f;
            const float y = 20.0f + 20.0f * static_cast<float>(size - 9);
            int brightest = 0;
            for (int py = static_cast<int>(y) - 10; py < static_cast<int>(y) + 10; ++py)
                for (int px = static_cast<int>(x) - 10; px < static_cast<int>(x) + 10; ++px)
                    brightest = std::max(brightest, target.brightness(px, py));
            // White on mid grey: more than half coverage somewhere on the stem.
            EXPECT_GT(brightest, 200) << "\"l\" at " << size << " px, " << k << "/4 px to the right";
        }
    }
}

TEST_F(UiDrawing, SpritesShareTheDrawCallWithText) {
    Target target(1280, 720);
    SimWorld world = shellScene("shop");
    ASSERT_TRUE(world.ok()) << world.errors();
    world.advance(0.5);
    ui_->draw(world.world(), 1280, 720);
    EXPECT_EQ(ui_->drawCalls(), 1) << "the skins' pictures are on one page";
    target.read();
    target.keep("shop");
}

// On a 320 x 240 screen at a pixel per unit, from the middle: a 100 x 100
// viewport with a mask, a picture half out of it to the right, and inside it a
// second mask lifted 40 up over a picture larger than both.
TEST_F(UiDrawing, MasksClipWhatIsUnderThemToWhereAllOfThemOverlap) {
    SimWorld sim{SimWorld::Options{}};
    Target target(320, 240);
    World& world = sim.world();
    GameObject& canvas = canvasIn(world);
    GameObject& viewport = rect(world, canvas, "Viewport", {0, 0}, {100, 100});
    RectMask* mask = viewport.addComponent<RectMask>();
    rect(world, viewport, "Picture", {50, 0}, {100, 100}).addComponent<Image>()->color = Color::white();
    GameObject& inner = rect(world, viewport, "Inner", {0, 40}, {100, 100});
    inner.addComponent<RectMask>();
    rect(world, inner, "Backdrop", {0, 0}, {300, 300}).addComponent<Image>()->color = Color::black();
    // Drawn after the masked ones, and clipped by none.
    rect(world, canvas, "After", {-120, -90}, {40, 40}).addComponent<Image>()->color = Color::white();
    sim.step(1);

    ui_->draw(world, 320, 240);
    target.read();
    target.keep("rect_masks");
    // The viewport spans x 110..210 and y 70..170, the inner mask y 110..210.
    EXPECT_GT(target.brightness({185, 90}), 250) << "the picture inside the viewport";
    EXPECT_GT(target.brightness({208, 90}), 250) << "up to its edge";
    EXPECT_NEAR(target.brightness({212, 90}), 128, 2) << "not past it";
    EXPECT_NEAR(target.brightness({240, 90}), 128, 2) << "not past it";
    EXPECT_LT(target.brightness({150, 140}), 5) << "the backdrop where both masks overlap";
    EXPECT_NEAR(target.brightness({150, 172}), 128, 2) << "inside the inner mask, above the viewport";
    EXPECT_NEAR(target.brightness({150, 100}), 128, 2) << "inside the viewport, below the inner mask";
    EXPECT_NEAR(target.brightness({100, 140}), 128, 2) << "left of both";
    EXPECT_GT(target.brightness({40, 30}), 250) << "a picture after the masks";

    // A disabled mask clips nothing: the picture shows whole, and the backdrop fills the inner mask.
    mask->setEnabled(false);
    Target again(320, 240);
    ui_->draw(world, 320, 240);
    again.read();
    EXPECT_GT(again.brightness({240, 90}), 250);
    EXPECT_LT(again.brightness({150, 200}), 5);
    EXPECT_NEAR(again.brightness({150, 220}), 128, 2);
}

// Pictures on the sprite page keep their colours at every level of its mip chain: at their own size and
// shrunk a quarter and an eighth, where the smaller levels are sampled.
TEST_F(UiDrawing, PicturesOnTheSpritePageShowAtEverySize) {
    SimWorld sim{SimWorld::Options{}};
    Target target(320, 240);
    World& world = sim.world();
    GameObject& canvas = canvasIn(world);
    const Vector2 centres[] = {{-80, 0}, {20, 0}, {80, 0}};
    const float sides[] = {128, 32, 16};
    for (int i = 0; i < 3; ++i)
        rect(world, canvas, "Disc" + std::to_string(i), centres[i], {sides[i], sides[i]})
            .addComponent<Image>()
            ->sprite = "ui/disc";
    sim.step(1);
    ui_->draw(world, 320, 240);
    target.read();
    target.keep("sprite_levels");
    for (int i = 0; i < 3; ++i) {
        const Vector2 middle = centres[i] + Vector2(160, 120);
        EXPECT_GT(target.brightness(middle), 240) << "the white middle of disc " << i;
        // Beyond the disc's rim it is clear: the grey behind shows, not a neighbour on the page.
        EXPECT_NEAR(target.brightness(middle + Vector2(sides[i] * 0.49f, sides[i] * 0.49f)), 128, 12)
            << "the clear corner of disc " << i;
    }
}

}  // namespace
}  // namespace kz
