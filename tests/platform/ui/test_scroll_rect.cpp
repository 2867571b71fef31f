#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/vertical_layout_group.h"
#include "tests/platform/ui/ui_fixture.h"

namespace kz {
namespace {

// A 200 x 100 list in the middle of the screen (y 310 to 410) showing two
// of six 50-high buttons laid out in a column, its top at the list's top.
class ScrollViews : public test::UiTest {
protected:
    void SetUp() override {
        GameObject& list = rect(canvas(), "List", {0, 0}, {200, 100});
        scroll = list.addComponent<ScrollRect>();
        mask = list.addComponent<RectMask>();
        GameObject& items = rect(list, "Items", {0, -100}, {200, 300}, false);
        items.addComponent<VerticalLayoutGroup>();
        content = items.getComponent<RectTransform>();
        scroll->content = content;
        scroll->horizontal = false;
        for (int i = 0; i < 6; ++i) {
            auto* button = rect(items, "Item" + std::to_string(i), {0, 0}, {200, 50}).addComponent<Button>();
            button->onClick.AddListener([this, i] { clicks.push_back(i); });
        }
        step();
    }

    // A finger dragged from the middle of the list by `dy` pixels, a step at a time.
    void drag(float dy) {
        const Vector2 from{640, 360};
        press(0, from);
        for (int i = 1; i <= 10; ++i) moveTo(0, from + Vector2(0, dy * static_cast<float>(i) / 10.0f));
        lift(0, from + Vector2(0, dy));
    }
    Rect contentRect() const { return content->screenRect(); }

    ScrollRect* scroll = nullptr;
    RectMask* mask = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> clicks;
};

TEST_F(ScrollViews, DragStopsAtBothEndsAndOnlyAlongItsAxis) {
    drag(120);  // Up: shows the later items
    EXPECT_FLOAT_EQ(contentRect().y, 230);
    EXPECT_FLOAT_EQ(contentRect().x, 540);
    drag(1000);
    EXPECT_FLOAT_EQ(contentRect().y, 310);  // Its bottom on the list's bottom
    drag(-2000);
    EXPECT_FLOAT_EQ(contentRect().max().y, 410);  // Its top on the list's top
    EXPECT_TRUE(clicks.empty());                  // A drag from a button is no click
}

TEST_F(ScrollViews, ATapOnAnItemScrolledOutOfTheListHitsNothing) {
    const Vector2 item2{640, 285};  // Below the list until scrolled
    tap(item2);
    EXPECT_FALSE(world().service<EventSystem>().Raycast(item2).isValid());
    drag(100);
    tap({640, 385});
    EXPECT_EQ(clicks, std::vector<int>{2});
    // Item 0 now lies above the list, where the mask keeps it from the pointer.
    mask->setEnabled(false);
    tap({640, 485});
    EXPECT_EQ(clicks, (std::vector<int>{2, 0}));
}

TEST_F(ScrollViews, ReportTheClipTheRendererUses) {
    Rect clip;
    ASSERT_TRUE(RectMask::clipRectFor(*world().find("Canvas/List/Items/Item3"), clip));
    EXPECT_EQ(clip, Rect(540, 310, 200, 100));
    EXPECT_EQ(mask->clipRect(), clip);
    // A mask inside another shows only where both overlap.
    GameObject& inner = rect(*world().find("Canvas/List"), "Inner", {100, 50}, {100, 100}, false);
    inner.addComponent<RectMask>();
    EXPECT_EQ(inner.getComponent<RectMask>()->clipRect(), Rect(690, 360, 50, 50));
    EXPECT_FALSE(RectMask::clipRectFor(*world().find("Canvas"), clip));
}

TEST_F(ScrollViews, ContentShorterThanTheListRestsAtItsTop) {
    content->sizeDelta = {200, 60};
    step();
    EXPECT_FLOAT_EQ(contentRect().max().y, 410);
    drag(80);
    EXPECT_FLOAT_EQ(contentRect().max().y, 410);
}

TEST_F(ScrollViews, WithoutUsableContentWarnAndStayStill) {
    LogCapture log;
    load(R"({"objects": [
        {"id": "v", "name": "View", "components": [{"type": "RectTransform"}, {"type": "ScrollRect"}]},
        {"id": "w", "name": "Other", "components": [{"type": "RectTransform"},
            {"type": "ScrollRect", "fields": {"content": "#v"}}]}]})");
    step();
    EXPECT_TRUE(log.contains("\"View\": ScrollRect.content is not set"));
    EXPECT_TRUE(log.contains("\"Other\": ScrollRect.content must lie under the scroll view"));
    get<ScrollRect>("View")->scrollBy({0, 100});
    get<ScrollRect>("Other")->scrollBy({0, 100});
    EXPECT_EQ(get<RectTransform>("View")->anchoredPosition, Vector2::zero());
}

}  // namespace
}  // namespace kz
