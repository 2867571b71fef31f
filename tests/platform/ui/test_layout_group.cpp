/*
 * Checks where row and column layout groups put their children, measured as screen rectangles
 * after a frame has run. A table sets spacing, padding, alignment, size control and a hidden
 * child, and one builder turns each row into a group with three children. Two further tests reuse
 * the fixture without a parameter: one hides and shows a child of a finished group, the other
 * loads groups from scene text and counts the warnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/vertical_layout_group.h"
#include "tests/platform/ui/ui_fixture.h"

namespace kz {
namespace {

// A group 300 x 100 in the middle of the screen (x 490 to 790, y 310 to
// 410), with three 50 x 40 children.
struct LayoutCase {
    // The padding reads left, right, top, bottom. {20, 0, 5, 0} moves the first child from x 490
    // to 510 and lowers its bottom edge from 370 to 365.
    const char* name;
    bool vertical;
    float spacing;
    RectOffset padding;
    TextAnchor alignment;
    bool controlWidth;
    bool controlHeight;
    int hidden;                  // The child made inactive, or -1
    std::vector<Rect> expected;  // Screen rectangles of the shown children, in order
};

// In CentredRow the children take 3 * 50 + 2 * 10 = 170 of 300, leaving 65 on each side, so the
// first starts at 490 + 65 = 555. In RowControlsSizes padding and gaps take 40 of the 300, and the
// other 260 is shared by three. In the overfull column the last child sits on the bottom padding
// at 320 and the first reaches up to 450, past the group's top at 410.
const LayoutCase kCases[] = {
    {"RowWithSpacing", false, 10, {}, TextAnchor::UpperLeft, false, false, -1,
     {{490, 370, 50, 40}, {550, 370, 50, 40}, {610, 370, 50, 40}}},
    {"HiddenChildTakesNoSpace", false, 0, {20, 0, 5, 0}, TextAnchor::UpperLeft, false, false, 1,
     {{510, 365, 50, 40}, {560, 365, 50, 40}}},
    {"CentredRow", false, 10, {}, TextAnchor::MiddleCenter, false, false, -1,
     {{555, 340, 50, 40}, {615, 340, 50, 40}, {675, 340, 50, 40}}},
    // 130 high in 90 of room: the column overflows upwards from the bottom.
    {"OverfullColumnAtLowerRight", true, 5, {0, 10, 0, 10}, TextAnchor::LowerRight, false, false, -1,
     {{730, 410, 50, 40}, {730, 365, 50, 40}, {730, 320, 50, 40}}},
    {"RowControlsSizes", false, 10, {10, 10, 10, 10}, TextAnchor::UpperLeft, true, true, -1,
     {{500, 320, 260.0f / 3, 80}, {500 + 260.0f / 3 + 10, 320, 260.0f / 3, 80},
      {500 + 2 * (260.0f / 3 + 10), 320, 260.0f / 3, 80}}},
    {"ColumnFillsWidthWithoutTheHidden", true, 0, {}, TextAnchor::UpperLeft, true, false, 0,
     {{490, 370, 300, 40}, {490, 330, 300, 40}}},
};

class LayoutGroups : public test::UiTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // Builds the group of a case; returns its children.
    std::vector<GameObject*> build(const LayoutCase& c) {
        GameObject& group = rect(canvas(), "Group", {0, 0}, {300, 100}, false);
        // The cast gives both branches one pointer type. The two group classes are unrelated to
        // each other, so the conditional would not compile without it.
        LayoutGroup* layout = c.vertical ? static_cast<LayoutGroup*>(group.addComponent<VerticalLayoutGroup>())
                                         : group.addComponent<HorizontalLayoutGroup>();
        layout->spacing = c.spacing;
        layout->padding = c.padding;
        layout->childAlignment = c.alignment;
        layout->childControlWidth = c.controlWidth;
        layout->childControlHeight = c.controlHeight;
        std::vector<GameObject*> children;
        for (int i = 0; i < 3; ++i) {
            // Off-centre anchors and pivots, which the group must see through.
            GameObject& child = rect(group, "C" + std::to_string(i), {123, -45}, {50, 40});
            // With this pivot, a group that placed children as if they were pivoted at their
            // centre would be out by 12.5 across and 10 up, far beyond the tolerance.
            child.getComponent<RectTransform>()->pivot = {0.25f, 0.75f};
            children.push_back(&child);
        }
        // The sign is tested before the cast, since -1 as a size_t would index far outside the
        // vector.
        if (c.hidden >= 0) children[static_cast<size_t>(c.hidden)]->setActive(false);
        step();
        // The hidden child is returned too, so callers must filter it out or may show it again
        // later.
        return children;
    }
};

// The tolerance absorbs rounding in widths such as 260 / 3. `what` tells which child failed, as
// several are checked in one test.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

TEST_P(LayoutGroups, PlaceTheShownChildren) {
    const LayoutCase& c = GetParam();
    std::vector<Rect> shown;
    for (GameObject* child : build(c))
        if (child->activeSelf()) shown.push_back(RectTransform::placementOf(*child).screenRect());
    // Stops the test on a wrong count, because the loop uses one index for both lists.
    ASSERT_EQ(shown.size(), c.expected.size());
    for (size_t i = 0; i < shown.size(); ++i) expectRect(shown[i], c.expected[i], "child " + std::to_string(i));
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutGroups, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on a parameterised fixture has no parameter, so GetParam() must not be called
// here. The row is taken from the table directly.
TEST_F(LayoutGroups, CloseTheGapWhenAChildIsHiddenAndReopenItWhenShown) {
    const std::vector<GameObject*> children = build(kCases[0]);
    children[0]->setActive(false);
    step();
    // The second child takes the first one's place at 490, then returns to 490 + 50 + 10 = 550
    // once the first is shown.
    expectRect(RectTransform::placementOf(*children[1]).screenRect(), {490, 370, 50, 40}, "after hiding");
    children[0]->setActive(true);
    step();
    expectRect(RectTransform::placementOf(*children[1]).screenRect(), {550, 370, 50, 40}, "after showing");
}

TEST_F(LayoutGroups, LoadFromASceneAndWarnOnceWithoutARectangle) {
    load(R"({"objects": [
        {"id": "c", "name": "Canvas", "components": [{"type": "Canvas"}]},
        {"id": "row", "name": "Row", "parent": "#c", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [300, 100]}},
            {"type": "HorizontalLayoutGroup", "fields": {"spacing": 10, "childAlignment": "UpperRight",
                "padding": {"left": 0, "right": 20, "top": 0, "bottom": 0}}}]},
        {"id": "a", "name": "A", "parent": "#row", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [50, 40]}}]},
        {"id": "bare", "name": "Bare", "components": [{"type": "VerticalLayoutGroup"}]}]})");
    // Capturing starts after the load, so the count below covers only what the frames log.
    LogCapture log;
    step(3);
    // Aligned to the upper right: 790 - 20 of padding - 50 of width gives x 720, and 410 - 40
    // gives y 370.
    expectRect(RectTransform::placementOf(*world().find("Canvas/Row/A")).screenRect(), {720, 370, 50, 40}, "A");
    // Three frames ran, so a warning given per frame would count 3.
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("\"Bare\": LayoutGroup needs a RectTransform"));
}

}  // namespace
}  // namespace kz
