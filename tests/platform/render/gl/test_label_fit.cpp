// Every label the menu and each quest's start show fits its box and the
// screen and stays clear of its neighbours, with the phone held either way up
// and in both languages: laid out as the UI renderer lays it out, with the
// game's font, no GPU needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/app/screen.h"
#include "platform/core/game_object.h"
#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/label_layouts.h"
#include "platform/sim/sim_world.h"
#include "platform/store/store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace kz {
namespace {

// A label's text as drawn: where its ink is on the screen.
struct Inked {
    std::string path;
    const GameObject* canvas;  // The root canvas it is drawn on
    Rect box, ink;
    bool fits;
};

std::string pathOf(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

Rect normalizedRect(const Rect& r) {
    Rect n = r;
    if (n.width < 0.0f) n.x += n.width, n.width = -n.width;
    if (n.height < 0.0f) n.y += n.height, n.height = -n.height;
    return n;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class LabelFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        atlas_ = new FontAtlas();
        std::string error;
        const std::filesystem::path dir(KZ_FONT_DIR);
        loaded_ = atlas_->load(dir / "DejaVuSans.ttf", dir / "DejaVuSans-Bold.ttf", error);
        loadError_ = error;
    }
    static void TearDownTestSuite() {
        delete atlas_;
        atlas_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(loaded_) << loadError_; }
    void TearDown() override { Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    // Each shown label from `object` down, laid out on the current screen.
    void collect(const GameObject& object, const GameObject* canvas, LabelLayouts& layouts,
                 std::vector<Inked>& out) {
        if (!object.activeInHierarchy()) return;
        if (!canvas && object.getComponent<Canvas>()) canvas = &object;
        for (const auto& c : object.components()) {
            const auto* label = dynamic_cast<const TextGraphic*>(c.get());
            if (!label || !label->enabled() || label->text.empty()) continue;
            const RectPlacement placement = RectTransform::placementOf(object);
            const Rect box = normalizedRect(placement.screenRect());
            const LabelLayouts::Laid& laid =
                layouts.get(*label, {box.width, box.height}, std::abs(placement.scale.y), *atlas_);
            const TextLayout& layout = laid.layout;
            // The glyphs' outlines: their quads without the distance field's margin.
            constexpr float kMargin = static_cast<float>(FontAtlas::kSpread) / FontAtlas::kBakeSize;
            float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
            for (const LaidGlyph& lg : layout.glyphs) {
                const TextStyle& style = laid.styled.styles[lg.style];
                const AtlasGlyph& g = atlas_->glyph(lg.codepoint, style.face);
                if (!g.visible) continue;
                const float em = style.sizeScale * layout.fontSize;
                const float baseline = layout.lines[lg.line].baseline + style.baselineShift * layout.fontSize;
                x0 = std::min(x0, lg.x + (g.left + kMargin) * em),
                x1 = std::max(x1, lg.x + (g.right - kMargin) * em);
                y0 = std::min(y0, baseline + (g.bottom + kMargin) * em),
                y1 = std::max(y1, baseline + (g.top - kMargin) * em);
            }
            if (x0 > x1) continue;
            const Rect ink(box.x + x0, box.y + y0, x1 - x0, y1 - y0);
            // One line may overhang its box by the font's line gap (a big symbol
            // in a small box), but a line it wraps onto must have room.
            const bool fits = layout.widest <= box.width + 0.5f && !layout.brokeWord &&
                              (layout.lines.size() == 1 || layout.height <= box.height + 0.5f);
            const Rect screen(0.0f, 0.0f, static_cast<float>(Screen::width()),
                              static_cast<float>(Screen::height()));
            const bool shown = ink.x >= screen.x && ink.y >= screen.y && ink.x + ink.width <= screen.width &&
                               ink.y + ink.height <= screen.height;
            out.push_back({pathOf(object), canvas, box, ink, fits && shown});
        }
        for (const Transform* child : object.transform().children())
            collect(child->gameObject(), canvas, layouts, out);
    }

    // The scene with the store as a player would have it, on this screen.
    static SimWorld open(int width, int height, const char* language, const char* scene, int quest) {
        Screen::setSize(width, height);
        SimWorld::Options o;
        o.store = Store::openMemory();
        o.store->setString("Language", language);
        o.store->setInt("lng", 1);
        o.store->setInt("save", quest);
        o.store->setInt("zor4", 1);  // The news read: its card covers the menu on purpose
        o.scene = scene;
        return SimWorld(std::move(o));
    }

    // Every label under the roots fits and none overlaps another of its canvas.
    void expectClear(const SimWorld& world, const std::vector<std::string>& roots, const std::string& where) {
        LabelLayouts layouts;
        std::vector<Inked> labels;
        for (const std::string& root : roots)
            if (const GameObject* object = world.find(root)) collect(*object, nullptr, layouts, labels);
        ASSERT_FALSE(labels.empty()) << where;
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(labels[i].fits)
                << where << labels[i].path << " runs out of its box or the screen: " << labels[i].ink.width
                << " x " << labels[i].ink.height << " in " << labels[i].box.width << " x "
                << labels[i].box.height;
            // A canvas drawn over another may cover it: a title card over the game.
            for (size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].canvas == labels[j].canvas && overlap(labels[i].ink, labels[j].ink))
                    << where << labels[i].path << " overlaps " << labels[j].path;
        }
    }

    static inline FontAtlas* atlas_ = nullptr;
    static inline bool loaded_ = false;
    static inline std::string loadError_;
};

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kScreens[] = {{720, 1280}, {1280, 720}};
constexpr const char* kLanguages[] = {"English", "Russian"};

std::string describe(ScreenSize screen, const char* language, const std::string& what) {
    return std::to_string(screen.width) + "x" + std::to_string(screen.height) + " " + language + " " + what +
           ": ";
}

TEST_F(LabelFit, QuestStartsFitEveryScreenInBothLanguages) {
    for (const ScreenSize screen : kScreens)
        for (const char* language : kLanguages)
            for (int quest = 1; quest <= 8; ++quest) {
                SimWorld world = open(screen.width, screen.height, language, "series", quest);
                ASSERT_TRUE(world.ok()) << world.errors();
                world.step(5);
                expectClear(world, {"Canvas", "Quest" + std::to_string(quest)},
                            describe(screen, language, "quest " + std::to_string(quest)));
            }
}

TEST_F(LabelFit, MenuFitsEveryScreenInBothLanguages) {
    for (const ScreenSize screen : kScreens)
        for (const char* language : kLanguages) {
            SimWorld world = open(screen.width, screen.height, language, "menu", 1);
            ASSERT_TRUE(world.ok()) << world.errors();
            world.step(5);
            expectClear(world, {"Canvas"}, describe(screen, language, "menu"));
        }
}

}  // namespace
}  // namespace kz
