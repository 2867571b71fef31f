/*
 * Follows the red-light quest's banner in the series scene through two cycles of the doll looking
 * and looking away, to show that it changes back as well as over.
 */
#include <gtest/gtest.h>

#include "challenge/red_light/quest_red_light.h"
#include "platform/sim/sim_world.h"

// The red-light field's banner in the series' scene, with the player standing still.
TEST(LightBanner, GreenWhileTheDollSingsAndRedFromHerTurnUntilSheLooksAway) {
    kz::SimWorld w = kz::SimWorld::load("assets/scenes/series.json", 5);
    w.store().setInt("save", 1);
    w.step(2);
    w.advance(2.1);  // The quest's title card
    const QuestRedLight& quest = *QuestRedLight::instance;
    const char* green = "Quest1/Canvas/InGame/LightBanner/Green";
    const char* red = "Quest1/Canvas/InGame/LightBanner/Red";
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        ASSERT_FALSE(quest.dollLooking());
        EXPECT_TRUE(w.active(green));
        EXPECT_FALSE(w.active(red));
        ASSERT_TRUE(w.advanceUntil(15.0, [&] { return quest.dollLooking(); }));
        // advanceUntil stops as soon as the doll's look changes; one more frame lets the banner
        // follow before it is checked.
        w.step();
        EXPECT_TRUE(w.active(red));
        EXPECT_FALSE(w.active(green));
        ASSERT_TRUE(w.advanceUntil(15.0, [&] { return !quest.dollLooking(); }));
        w.step();
    }
}
