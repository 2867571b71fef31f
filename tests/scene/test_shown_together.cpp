/*
 * Drives one scene fixture to check that "Checks" and "Camera/Pistol" become active and inactive
 * together with "Panel", reading the states only after a step has followed each switch.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/sim/sim_world.h"

TEST(ShownTogether, ItsObjectsFollowItsOwnShownStateBothWays) {
    kz::SimWorld w = kz::SimWorld::load("tests/scene/fixtures/shown_together.json", 1);
    ASSERT_TRUE(w.ok()) << w.errors();
    w.step();
    EXPECT_FALSE(w.active("Checks"));
    w.find("Panel")->setActive(true);
    w.step();
    EXPECT_TRUE(w.active("Checks"));
    EXPECT_TRUE(w.active("Camera/Pistol"));
    w.find("Panel")->setActive(false);
    w.step();
    EXPECT_FALSE(w.active("Checks"));
    EXPECT_FALSE(w.active("Camera/Pistol"));
    // Shown again, as a quest offered in the next cycle is.
    w.find("Panel")->setActive(true);
    w.step();
    EXPECT_TRUE(w.active("Checks"));
}

TEST(ShownTogether, APieceDestroyedMeanwhileIsSkipped) {
    kz::SimWorld w = kz::SimWorld::load("tests/scene/fixtures/shown_together.json", 1);
    ASSERT_TRUE(w.ok()) << w.errors();
    w.step();
    // The piece goes, and a step passes, before the panel is first shown, so showing must get past
    // a missing object and still activate "Checks".
    w.world().destroy(*w.find("Camera/Pistol"));
    w.step();
    w.find("Panel")->setActive(true);
    w.step();
    EXPECT_TRUE(w.active("Checks"));
    EXPECT_EQ(w.find("Camera/Pistol"), nullptr);
}
