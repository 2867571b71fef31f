#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/touch_look_zone.h"
#include "tests/platform/ui/ui_fixture.h"

namespace kz {
namespace {

// What the mouse controls are told lies under the pointer: a look zone on the
// right half, a button inside it, and a panel that can cover everything.
class PointerTargets : public test::UiTest {
protected:
    void SetUp() override {
        GameObject& controls = canvas("Controls");
        rect(controls, "LookZone", {320, 0}, {640, 720}).addComponent<TouchLookZone>();
        rect(controls, "Jump", {500, -250}, {100, 100}).addComponent<Button>();
        rect(controls, "Hint", {-320, 0}, {200, 50}).getComponent<Image>()->raycastTarget = false;
        GameObject& top = canvas("Panels", 10);
        panel = &rect(top, "Panel", {0, 0}, {1280, 720});
        panel->setActive(false);
        step();
    }
    PointerTarget at(Vector2 screenPoint) { return input().uiUnder(screenPoint); }

    GameObject* panel = nullptr;
};

TEST_F(PointerTargets, TellLookZonesFromOtherWidgetsAndEmptyScreen) {
    EXPECT_EQ(at({960, 360}), PointerTarget::LookSurface);
    EXPECT_EQ(at({1140, 110}), PointerTarget::Widget);  // The button on top of the zone
    EXPECT_EQ(at({320, 360}), PointerTarget::Nothing);  // A label that lets the pointer through
    EXPECT_EQ(at({100, 100}), PointerTarget::Nothing);
}

TEST_F(PointerTargets, AnOpenPanelCoversTheLookZoneUntilItsGroupLetsThePointerThrough) {
    panel->setActive(true);
    step();
    EXPECT_EQ(at({960, 360}), PointerTarget::Widget);
    EXPECT_EQ(at({100, 100}), PointerTarget::Widget);
    panel->addComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(at({960, 360}), PointerTarget::LookSurface);
}

TEST(PointerTargetsWithoutAUi, FindNothing) {
    SimWorld sim{SimWorld::Options{}};
    EXPECT_EQ(sim.world().service<InputSystem>().uiUnder({10, 10}), PointerTarget::Nothing);
}

}  // namespace
}  // namespace kz
