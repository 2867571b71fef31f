/*
 * Checks how a rectangle's anchors, pivot, offset and size become a place on a 1280 x 720 screen,
 * and how positions convert back. A table covers anchoring, and further tests add canvas scaling,
 * local scale, position setters and screen-to-local conversion. Many of them set fields and read
 * the result with no frame between, so placement must follow the fields at once. Bad canvas
 * settings and screen sizes are expected to be reported in the log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/rect_transform_utility.h"
#include "tests/platform/ui/ui_fixture.h"

namespace kz {
namespace {

// Compares within a thousandth of a pixel, since scales such as 1.6 are not exact in floating
// point.
void expectRect(const Rect& have, const Rect& want) {
    EXPECT_NEAR(have.x, want.x, 1e-3f);
    EXPECT_NEAR(have.y, want.y, 1e-3f);
    EXPECT_NEAR(have.width, want.width, 1e-3f);
    EXPECT_NEAR(have.height, want.height, 1e-3f);
}

// The fields are in the order the rows list them: the two anchors, the pivot, the offset, then the
// size relative to the anchored span.
struct Layout {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;  // On a 1280 x 720 screen at a pixel per unit
};

using RectTransforms = test::UiTest;

class RectLayout : public test::UiTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(RectLayout, PlacesTheRectangleOnTheScreen) {
    const Layout& c = GetParam();
    // Starts with no size and no offset, as the five assignments below replace the whole layout.
    GameObject& go = rect(canvas(), "R", {0, 0}, {0, 0}, false);
    auto* rt = go.getComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    expectRect(rt->screenRect(), c.screen);
    // The local rectangle is the same size, around the pivot.
    EXPECT_NEAR(rt->rect().x, -c.pivot.x * c.screen.width, 1e-3f);
    // The local rectangle starts at minus pivot times size: with pivot x 1 and width 100 it runs
    // from -100 to 0.
    EXPECT_NEAR(rt->rect().width, c.screen.width, 1e-3f);
}

// Upper right: the right edge is 1280 - 40 = 1240, less 240 of width gives 1000, and 720 - 40 - 80
// gives 600. When stretched, sizeDelta adds to the span of the anchors, so -20 makes 1280 into
// 1260 and leaves 10 on each side. With the pivot at (1, 0), the lower right corner lies on the
// screen's middle, so the rectangle starts at 640 - 100 = 540.
INSTANTIATE_TEST_SUITE_P(
    Table, RectLayout,
    ::testing::Values(
        Layout{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        Layout{"lower left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        Layout{"upper right", {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {240, 80}, {1000, 600, 240, 80}},
        Layout{
            "stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
        Layout{"a band across", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 100}, {0, 310, 1280, 100}},
        Layout{"pivot off the middle",
               {0.5f, 0.5f},
               {0.5f, 0.5f},
               {1, 0},
               {0, 0},
               {100, 50},
               {540, 360, 100, 50}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // The row names hold spaces, which GoogleTest doesn't allow in a test name, so "lower
        // left" becomes lower_left. The cast is needed because isalnum is undefined for negative
        // values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(RectTransforms, CanvasesScaleToTheScreen) {
    struct Case {
        CanvasScaleMode mode;
        float factor, match;
        float scale;
        // Last and defaulted, so that only the Expand and Shrink rows have to give it.
        ScreenMatchMode fit = ScreenMatchMode::MatchWidthOrHeight;
    };
    // A match of 0 takes the width's ratio and 1 the height's. Halfway is their geometric mean,
    // about 1.386, not the average of 1.4. Expand takes the smaller ratio and Shrink the larger.
    const Case cases[] = {
        {CanvasScaleMode::ConstantPixelSize, 2.0f, 0.0f, 2.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 1.0f, 0.0f, 1.6f},  // 1280 / 800
        {CanvasScaleMode::ScaleWithScreenSize, 1.0f, 1.0f, 1.2f},  // 720 / 600
        {CanvasScaleMode::ScaleWithScreenSize, 1.0f, 0.5f, std::sqrt(1.6f * 1.2f)},
        // The whole 800 x 600 layout on screen, or the screen covered by it, whatever the match says.
        {CanvasScaleMode::ScaleWithScreenSize, 1.0f, 0.0f, 1.2f, ScreenMatchMode::Expand},
        {CanvasScaleMode::ScaleWithScreenSize, 1.0f, 1.0f, 1.6f, ScreenMatchMode::Shrink},
    };
    for (const Case& c : cases) {
        GameObject& ui = canvas();
        auto* cv = ui.getComponent<Canvas>();
        cv->scaleMode = c.mode;
        cv->scaleFactor = c.factor;
        cv->matchWidthOrHeight = c.match;
        cv->screenMatchMode = c.fit;
        GameObject& button = rect(ui, "Button", {10, 0}, {100, 50}, false);
        const Rect r = button.getComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(cv->effectiveScale(), c.scale, 1e-4f);
        EXPECT_NEAR(r.width, 100 * c.scale, 1e-3f);
        // The offset scales with the size: at 1.6 the button is 160 wide and its centre is at 640
        // + 16 = 656.
        EXPECT_NEAR(r.center().x, 640 + 10 * c.scale, 1e-3f);
        // The canvas is the whole screen whatever its scale.
        expectRect(cv->screenPlacement().screenRect(), {0, 0, 1280, 720});
        // Removed at once, so the next case doesn't run beside the canvas of this one.
        world().destroyImmediate(ui);
    }
    LogCapture log;
    Screen::setSize(0, 720);
    // A zero width would leave nothing to scale by. The refused call keeps the size that was set
    // before.
    EXPECT_EQ(Screen::width(), 1280);  // Refused
    EXPECT_TRUE(log.contains("refused a screen size of 0 x 720"));
}

TEST_F(RectTransforms, BadCanvasSettingsAreReportedAndReplaced) {
    // Capturing starts before the load, so messages from the load and from the first frame both
    // count.
    LogCapture log;
    load(R"({"objects": [{"id": "c", "name": "UI", "components": [
        {"type": "Canvas", "fields": {"scaleFactor": 0, "matchWidthOrHeight": 3}}]}]})");
    step();
    const Canvas* cv = get<Canvas>("UI");
    EXPECT_EQ(cv->scaleFactor, 1.0f);
    // The 3 ends at 1, the nearest end of the allowed range, and the zero scale above is replaced
    // by 1.
    EXPECT_EQ(cv->matchWidthOrHeight, 1.0f);
    EXPECT_TRUE(log.contains("\"UI\": Canvas.scaleFactor must be above 0"));
    EXPECT_TRUE(log.contains("\"UI\": Canvas.matchWidthOrHeight must be from 0 to 1"));
}

TEST_F(RectTransforms, LocalScaleScalesAboutThePivotAndPlainObjectsPassTheirParentOn) {
    GameObject& ui = canvas();
    GameObject& panel = rect(ui, "Panel", {100, 0}, {200, 200}, false);
    panel.transform().setLocalScale({2, 2, 1});
    // The group has no rectangle, so the child is placed within the panel's, scale included.
    GameObject& group = world().createObject("Group", &panel.transform());  // No rectangle of its own
    GameObject& child = rect(group, "Child", {25, 0}, {50, 50}, false);
    // The panel's centre is at x 740 and its scale is 2. The child's offset of 25 becomes 50 and
    // its width 100, so it is centred on 790 and starts at 740.
    expectRect(child.getComponent<RectTransform>()->screenRect(), {740, 310, 100, 100});
    expectRect(RectTransform::placementOf(group).screenRect(), {540, 160, 400, 400});
}

TEST_F(RectTransforms, PositionsReadAndWriteInScreenAndParentTerms) {
    GameObject& ui = canvas();
    GameObject& parent = rect(ui, "Parent", {-200, 100}, {300, 300}, false);
    GameObject& go = rect(parent, "Knob", {0, 0}, {40, 40}, false);
    auto* rt = go.getComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};  // Hanging from the parent's lower left corner
    // The parent covers x 290 to 590, so the anchor is at 290. The setter has to turn a screen
    // point into an offset from there.
    rt->setPosition({300, 250});
    EXPECT_NEAR(rt->position().x, 300, 1e-3f);
    EXPECT_NEAR(rt->position().y, 250, 1e-3f);
    // The parent's pivot is at (440, 460) on the screen.
    EXPECT_NEAR(rt->localPosition().x, -140, 1e-3f);
    EXPECT_NEAR(rt->localPosition().y, -210, 1e-3f);
    rt->setLocalPosition({0, 0});
    EXPECT_NEAR(rt->position().x, 440, 1e-3f);
    // The pivot-to-pivot distance is zero, but the anchor is half the parent's 300 away, hence
    // 150. Local position and anchored position differ whenever the anchor isn't on the parent's
    // pivot.
    EXPECT_NEAR(rt->anchoredPosition.x, 150, 1e-3f);

    rt->anchorMax = {1, 1};
    rt->setSize({100, 20});
    EXPECT_NEAR(rt->size().x, 100, 1e-3f);
    // The anchors now span the parent's full 300, so a width of 100 is stored as 100 - 300 = -200.
    EXPECT_NEAR(rt->sizeDelta.x, -200, 1e-3f);
}

TEST_F(RectTransforms, ScreenPointsConvertToTheRectanglesOwnUnits) {
    GameObject& ui = canvas();
    ui.getComponent<Canvas>()->scaleFactor = 2.0f;
    GameObject& go = rect(ui, "Base", {0, 0}, {100, 50}, false);
    auto* rt = go.getComponent<RectTransform>();
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {740, 380}, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);  // 100 pixels right of the pivot at 2 pixels a unit
    EXPECT_NEAR(local.y, 10, 1e-3f);
    EXPECT_TRUE(rt->rect().Contains(local) == false);  // The rectangle's edge is not inside
    // One pixel further left is 49.5 units from the pivot, just within the half-width of 50.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {739, 380}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {740, 380}));

    // A zero scale can't be undone, so no local point exists for the screen point.
    go.transform().setLocalScale({0, 1, 1});
    // A marker value, to prove that a failed conversion leaves the output untouched.
    local = {7, 7};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {740, 380}, local));
    EXPECT_EQ(local, Vector2(7, 7));
}

TEST_F(RectTransforms, ARectangleOutsideACanvasIsSetAgainstTheScreen) {
    GameObject& go = world().createObject("Loose");
    auto* rt = go.addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 0};
    rt->sizeDelta = {10, 10};
    // The anchor is the screen's lower right corner, (1280, 0). The centred pivot puts half of the
    // 10 x 10 rectangle beyond each edge.
    expectRect(rt->screenRect(), {1275, -5, 10, 10});
}

}  // namespace
}  // namespace kz
