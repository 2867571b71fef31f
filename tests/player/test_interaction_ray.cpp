#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "tests/player/interaction_fixture.h"

namespace kz::test {
namespace {

class InteractionRayTest : public InteractionTest {
protected:
    bool selected(std::string_view path) {
        return ray().lastInteractive.get() == &interactive(path) && interactive(path).Outlined() &&
               shown("Hud/Use");
    }
    void expectNothingSelected() {
        EXPECT_FALSE(ray().lastInteractive);
        EXPECT_FALSE(shown("Hud/Use"));
        EXPECT_FALSE(interactive("Box").Outlined());
        EXPECT_FALSE(interactive("Plate").Outlined());
    }
    int pickedUp() { return inventory().counts[2]; }
};

struct Reach {
    float nearFace;  // distance from the eye to the pickup's near face
    bool selected;
};

class InteractionReach : public InteractionRayTest, public ::testing::WithParamInterface<Reach> {};

TEST_P(InteractionReach, SelectsOnlyStrictlyWithinReachOfTheEye) {
    // The box is one unit deep: its centre stands half a unit behind its face.
    object("Box").transform().setPosition({0.0f, 1.0f, GetParam().nearFace + 0.5f});
    look(kAhead);
    EXPECT_TRUE(ray().hasHit);
    EXPECT_EQ(selected("Box"), GetParam().selected);
    if (!GetParam().selected) expectNothingSelected();
}

INSTANTIATE_TEST_SUITE_P(Distances, InteractionReach,
                         ::testing::Values(Reach{1.99f, true}, Reach{2.0f, false}, Reach{0.5f, true},
                                           Reach{3.0f, false}));

TEST_F(InteractionRayTest, LookingAtTheSkyKeepsTheSelectionOutlinedAndTheButtonShown) {
    look(kAhead);
    ASSERT_TRUE(selected("Box"));
    lookUp();
    EXPECT_FALSE(ray().hasHit);
    EXPECT_TRUE(selected("Box"));
}

TEST_F(InteractionRayTest, ASecondSelectionKeepsTheFirstOutlinedUntilTheGazeMeetsAnythingElse) {
    look(kAhead);
    look(kPlate);
    EXPECT_TRUE(selected("Plate"));
    EXPECT_TRUE(interactive("Box").Outlined());
    look(kWall);
    expectNothingSelected();
}

// Tagged "Interactive" but with no Interactive (Bare) or no outline (Unlit):
// looked at as a wall is, with one warning however long the gaze stays.
class TaggedButUnusable : public InteractionRayTest, public ::testing::WithParamInterface<float> {};

TEST_P(TaggedButUnusable, DropsTheSelectionAndWarnsOnce) {
    look(kAhead);
    LogCapture log;
    for (int i = 0; i < 5; ++i) look(GetParam());
    expectNothingSelected();
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

INSTANTIATE_TEST_SUITE_P(Objects, TaggedButUnusable,
                         ::testing::Values(InteractionTest::kBare, InteractionTest::kUnlit));

TEST_F(InteractionRayTest, TheUseButtonUsesTheSelectionThenUnselects) {
    look(kAhead);
    ASSERT_TRUE(sim.call("Eye", "InteractionRay.OnInteractionButtonClick"));
    EXPECT_EQ(pickedUp(), 3);
    EXPECT_FALSE(ray().lastInteractive);
    EXPECT_FALSE(shown("Hud/Use"));
}

TEST_F(InteractionRayTest, EUsesTheSelectionOnlyWhileTheUseButtonIsThere) {
    look(kAhead);
    object("Hud").setActive(false);
    press(KeyCode::E);
    EXPECT_EQ(pickedUp(), 0);
    object("Hud").setActive(true);
    press(KeyCode::E);
    EXPECT_EQ(pickedUp(), 3);
}

TEST_F(InteractionRayTest, ASecondUseInTheSameFrameFindsNothingToUse) {
    look(kAhead);
    ray().OnInteractionButtonClick();
    ray().OnInteractionButtonClick();
    // The pickup lingers to the end of the frame, but the gaze no longer selects it.
    press(KeyCode::E);
    EXPECT_EQ(pickedUp(), 3);
    EXPECT_EQ(sim.find("Box"), nullptr);
    EXPECT_FALSE(ray().lastInteractive);
    EXPECT_FALSE(shown("Hud/Use"));
}

TEST_F(InteractionRayTest, AHiddenSelectionIsNotUsedAndOnlyUnselects) {
    look(kAhead);
    object("Box").setActive(false);
    ray().OnInteractionButtonClick();
    EXPECT_EQ(pickedUp(), 0);
    EXPECT_FALSE(ray().lastInteractive);
    EXPECT_FALSE(shown("Hud/Use"));
}

TEST_F(InteractionRayTest, ADestroyedSelectionOnlyUnselectsAndStillDropsTheOtherOutlines) {
    // Wall, then box, then plate: the list of interactives is refreshed at the wall.
    look(kWall);
    look(kAhead);
    look(kPlate);
    ASSERT_TRUE(interactive("Box").Outlined());
    sim.world().destroyImmediate(object("Plate"));
    ray().OnInteractionButtonClick();
    EXPECT_FALSE(interactive("Box").Outlined());
    EXPECT_FALSE(shown("Hud/Use"));
    EXPECT_EQ(pickedUp(), 0);
}

TEST_F(InteractionRayTest, InteractivesDestroyedSinceTheRefreshAreSkipped) {
    look(kAhead);
    look(kWall);  // drops the box and takes in every interactive of the scene
    ASSERT_EQ(ray().interactiveObj.size(), 3u);
    look(kAhead);
    sim.world().destroyImmediate(object("Unlit"));
    ray().OnInteractionButtonClick();
    EXPECT_EQ(pickedUp(), 3);
    EXPECT_FALSE(shown("Hud/Use"));
}

}  // namespace
}  // namespace kz::test
