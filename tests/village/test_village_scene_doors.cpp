/*
 * Plays the cellar keypad through the scene's own components, once for each seed. It takes the
 * expected code from the pad, compares it with the note's text and place, then opens the pad,
 * clicks the digits and checks the door, the lights and the keypad's collider.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/player/scene_test.h"
#include "village/keypad_enter.h"
#include "village/keypad_interactive.h"

namespace {

// The village's cellar: the code is drawn anew each game, so a playthrough
// cannot type it; here the note is read and the code typed on the scene's own
// buttons.
class VillageKeypad : public kz::test::SceneTest, public ::testing::WithParamInterface<uint64_t> {
protected:
    VillageKeypad() : SceneTest("assets/scenes/village.json", GetParam()) {}
};

TEST_P(VillageKeypad, TheNoteAtOneOfItsPlacesGivesTheCodeThatOpensTheCellar) {
    const std::string code = component<KeypadEnter>("ChoresCanvas/CodePad").targetPass;
    ASSERT_EQ(code.size(), 4u);
    EXPECT_EQ(component<kz::Text>("ChoresCanvas/Note/Code").text, code);
    const kz::Vector3 note = object("Doors/Note").transform().position();
    bool atASpot = false;
    for (const char* spot : {"Doors/NoteSpots/BehindWell", "Doors/NoteSpots/ByTheCart", "Doors/NoteSpots/OuthouseCorner"})
        atASpot = atASpot || object(spot).transform().position() == note;
    // The note must stand exactly on one of the spots, with no tolerance.
    EXPECT_TRUE(atASpot);

    component<KeypadInteractive>("Doors/Cellar/Keypad").Interact();
    ASSERT_TRUE(sim.active("ChoresCanvas/CodePad"));
    // The character completes the button's name, so '7' clicks ChoresCanvas/CodePad/Digit7. No
    // confirming button is clicked: the last digit has to finish the entry.
    for (char digit : code)
        component<kz::Button>(std::string("ChoresCanvas/CodePad/Digit") + digit).onClick.Invoke();
    sim.step();
    EXPECT_FALSE(sim.active("ChoresCanvas/CodePad"));
    EXPECT_TRUE(sim.active("Doors/Cellar/Keypad/LightGreen"));
    EXPECT_FALSE(sim.active("Doors/Cellar/Keypad/LightRed"));
    EXPECT_EQ(component<kz::Animator>("Doors/Cellar/CodeDoor").currentStateName(), "open");
    EXPECT_FALSE(component<kz::BoxCollider>("Doors/Cellar/Keypad").enabled());
}

// GetParam() hands the seed to the scene, so the test runs three times, each on a fresh fixture.
INSTANTIATE_TEST_SUITE_P(Seeds, VillageKeypad, ::testing::Values(0u, 7u, 12345u));

}  // namespace
