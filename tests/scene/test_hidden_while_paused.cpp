/*
 * Checks that a canvas group disappears and stops catching the pointer while the time scale is
 * zero, and returns with it.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "scene/hidden_while_paused.h"

TEST(HiddenWhilePaused, TheOverlayFadesAndLetsThePointerThroughOnlyWhilePaused) {
    kz::SimWorld w({});
    kz::GameObject& overlay = w.world().createObject("Overlay");
    overlay.addComponent<kz::Canvas>();
    kz::CanvasGroup* group = overlay.addComponent<kz::CanvasGroup>();
    overlay.addComponent<HiddenWhilePaused>();
    w.step();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    kz::Time::setTimeScale(0.0f);
    // Frames must still run at scale zero, or the component could not react to the pause.
    w.step();
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    kz::Time::setTimeScale(1.0f);
    w.step();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
}
