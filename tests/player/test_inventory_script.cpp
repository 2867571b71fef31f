/*
 * Plays the inventory of the interaction scene through pickups, key presses and direct calls, then
 * reads the outcome back from the scene: slot labels, icons, highlights, hand objects and sound
 * counts. The fixture's helpers turn a slot index, counted from 0, into the paths of that slot's
 * objects. Tests may write counts directly, but the labels and icons follow such a write after
 * connectInventory(). The last test loads a scene of its own, whose arrays are shorter than its
 * list of counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/take_predmet.h"
#include "player/throw_launcher.h"
#include "tests/player/interaction_fixture.h"

namespace kz::test {
namespace {

// Stands in for the throw: remembers what it was given to launch.
class LaunchRecorder : public Behaviour, public ThrowLauncher {
public:
    // Counts the call even when it is handed null, so a test can tell a selection that passed no
    // template from one that passed nothing on at all.
    void setLaunchTemplate(Ref<Transform> launched) override {
        this->launched = launched;
        ++calls;
    }
    Ref<Transform> launched;
    int calls = 0;
};

class InventoryTest : public InteractionTest {
protected:
    std::string slotPath(int i) { return "Hud/Row/Slot" + std::to_string(i); }
    bool iconShown(int i) { return shown(slotPath(i) + "/Icon"); }
    std::string label(int i) { return component<Text>(slotPath(i) + "/Count").text; }
    Color highlight(int i) { return component<Image>(slotPath(i)).color; }
    bool inHand(int i) { return shown("Eye/Hands/Hand" + std::to_string(i)); }
    int plays(std::string_view path) { return component<AudioSource>(path).playCount(); }
    // Writing to counts leaves the display as it was; connectInventory() then brings labels and
    // icons in line with the new numbers.
    void fill(int each) {
        for (int& c : inventory().counts) c = each;
        inventory().connectInventory();
    }
};

TEST_F(InventoryTest, APickupAddsItsValueToItsSlotShowsTheIconPlaysTheSoundTellsTheSceneAndGoesOnce) {
    EXPECT_EQ(label(2), "0");
    EXPECT_FALSE(iconShown(2));
    auto& pickup = component<IRL::TakePredmet>("Box");
    int taken = 0;
    pickup.onTaken.AddListener([&taken] { ++taken; });
    pickup.Interact();
    // The pickup still exists until the frame ends, so a second Interact() can reach it. It must
    // add nothing: slot 2 stays at 3 instead of rising to 6, and the listener and the sound each
    // run once.
    pickup.Interact();
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(inventory().counts[2], 3);
    EXPECT_EQ(label(2), "3");
    EXPECT_TRUE(iconShown(2));
    EXPECT_EQ(plays("Inventory"), 1);
    // The pickup's object goes at the end of this frame, and its going must not change the count
    // again.
    sim.step();
    EXPECT_EQ(sim.find("Box"), nullptr);
    EXPECT_EQ(inventory().counts[2], 3);
}

// The buttons expected to show once the slot is selected; a slot with all three false, such as 2,
// has no button of its own.
struct SlotButtons {
    int slot;
    bool axe, hit, plant;
};

class InventorySelection : public InventoryTest, public ::testing::WithParamInterface<SlotButtons> {};

TEST_P(InventorySelection, ShowsTheSlotsHandObjectHighlightAndOnlyItsButton) {
    const SlotButtons& expected = GetParam();
    fill(1);
    // Starting from slot 1 makes each case a change of selection, so slot 1's hand object and
    // highlight have to be taken back as well as the new ones shown.
    inventory().selectObjectHand(1);
    // The selection of slot 1 has already played the sound, so the check below counts from here.
    const int selectSounds = plays("SelectSound");
    inventory().selectObjectHand(expected.slot);
    EXPECT_EQ(inventory().currentIndex, expected.slot);
    EXPECT_EQ(shown("Hud/Axe"), expected.axe);
    EXPECT_EQ(shown("Hud/Throw"), expected.hit);
    EXPECT_EQ(shown("Hud/Plant"), expected.plant);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(inHand(i), i == expected.slot) << i;
        EXPECT_EQ(highlight(i), i == expected.slot ? Color::red() : Color::white()) << i;
    }
    EXPECT_EQ(plays("SelectSound"), selectSounds + 1);
    EXPECT_TRUE(inventory().holds(expected.slot));
}

INSTANTIATE_TEST_SUITE_P(Slots, InventorySelection,
                         ::testing::Values(SlotButtons{0, true, false, false},
                                           SlotButtons{3, false, true, false},
                                           SlotButtons{4, false, false, true},
                                           SlotButtons{2, false, false, false}));

// clearInventory() resets the index, the hand and the highlight but leaves the axe button showing,
// unlike the throw button, which goes when slot 3 runs out.
TEST_F(InventoryTest, ClearingAfterTheAxeLeavesTheAxeButtonAndEmptiesTheHand) {
    fill(1);
    inventory().selectObjectHand(0);
    inventory().clearInventory();
    EXPECT_EQ(inventory().currentIndex, InventoryScript::kNone);
    EXPECT_TRUE(shown("Hud/Axe"));
    EXPECT_FALSE(inHand(0));
    EXPECT_EQ(highlight(0), Color::white());
}

TEST_F(InventoryTest, AnEmptySlotIsNotSelectedAndTheHandKeepsWhatItHeld) {
    // Set without connectInventory(): a selection goes by counts itself, not by what the labels
    // show.
    inventory().counts[3] = 1;
    inventory().selectObjectHand(3);
    // Slot 1 holds nothing, so this call changes neither index nor hand and plays no sound; the
    // one sound counted below belongs to slot 3.
    inventory().selectObjectHand(1);
    EXPECT_EQ(inventory().currentIndex, 3);
    EXPECT_TRUE(inHand(3));
    EXPECT_EQ(plays("SelectSound"), 1);
}

TEST_F(InventoryTest, NumberKeysSelectTheSlotsTheyName) {
    fill(1);
    // Keys count from 1 and slots from 0, so key 4 selects slot 3.
    press(KeyCode::Alpha4);
    EXPECT_EQ(inventory().currentIndex, 3);
    EXPECT_TRUE(shown("Hud/Throw"));
    // Five slots: key 9 names none, and is no mistake of the scene.
    LogCapture log;
    press(KeyCode::Alpha9);
    EXPECT_EQ(inventory().currentIndex, 3);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

// The valid slots are 0 to 4. Each of the four calls below logs its own warning and leaves the
// counts and the selection untouched.
TEST_F(InventoryTest, SlotsOutsideTheArraysAreIgnoredWithAWarning) {
    fill(1);
    LogCapture log;
    inventory().addInventory(5, 2);
    inventory().addInventory(-1, 2);
    inventory().takeInventory(7);
    inventory().selectObjectHand(99);
    EXPECT_EQ(log.count(LogLevel::Warning), 4u);
    EXPECT_EQ(inventory().counts, std::vector<int>(5, 1));
    EXPECT_EQ(inventory().currentIndex, InventoryScript::kNone);
}

TEST_F(InventoryTest, ACountNeverGoesBelowZero) {
    inventory().addInventory(1, 2);
    // 2 - 5 would be -3; the count stops at 0 and the icon goes with it.
    inventory().addInventory(1, -5);
    EXPECT_EQ(inventory().counts[1], 0);
    EXPECT_FALSE(iconShown(1));
    inventory().takeInventory(1);
    EXPECT_EQ(inventory().counts[1], 0);
    // A count set below 0 from outside is shown, and kept, as 0.
    inventory().counts[2] = -3;
    inventory().connectInventory();
    EXPECT_EQ(inventory().counts[2], 0);
    EXPECT_EQ(label(2), "0");
}

// Slot 3 starts with two items: the first take leaves one and the slot still holds, the second
// empties it and must also undo the selection, the hand object and the throw button.
TEST_F(InventoryTest, TakingTheLastItemInHandEmptiesTheHand) {
    inventory().addInventory(3, 2);
    inventory().selectObjectHand(3);
    inventory().takeInventory(3);
    EXPECT_TRUE(inventory().holds(3));
    inventory().takeInventory(3);
    EXPECT_FALSE(inventory().holds(3));
    EXPECT_EQ(inventory().currentIndex, InventoryScript::kNone);
    EXPECT_FALSE(inHand(3));
    EXPECT_FALSE(shown("Hud/Throw"));
    EXPECT_FALSE(iconShown(3));
}

TEST_F(InventoryTest, ASelectionHandsItsTemplateToTheThrow) {
    auto* launcher = object("Inventory").addComponent<LaunchRecorder>();
    inventory().hit = launcher;
    fill(1);
    inventory().selectObjectHand(3);
    EXPECT_EQ(launcher->launched.get(), &object("Templates/Thrown3").transform());
    // Leaves templates for slots 0 and 1, so slot 4 has none. The launcher must then be given
    // null, or it would go on launching slot 3's template.
    inventory().hitTemplates.resize(2);
    inventory().selectObjectHand(4);
    EXPECT_FALSE(launcher->launched);
    EXPECT_EQ(launcher->calls, 2);
}

TEST_F(InventoryTest, TheUseSoundPlaysAndTheArmPlaysUse) {
    inventory().useSound();
    EXPECT_EQ(plays("UseSound"), 1);
    EXPECT_EQ(component<Animator>("Arm").currentStateName(), "use");
}

TEST(InventoryUneven, ShortArraysWarnOnceAtLoadAndTheirSlotsSkipWhatIsMissing) {
    // Created before the load so that warnings logged while loading are caught too.
    LogCapture log;
    SimWorld sim = SimWorld::load("tests/player/fixtures/inventory_uneven.json");
    ASSERT_TRUE(sim.ok()) << sim.errors();
    sim.step();
    EXPECT_TRUE(log.contains("4 counts but imgs 2, txts 3, imgsColors 1, handObj 1"));
    EXPECT_TRUE(log.contains("has no axeButton, hitButton, plantButton, audInvSelect"));
    // Two warnings are expected, one for the array lengths and one for the unset references; this
    // number is compared again at the end.
    const size_t atLoad = log.count(LogLevel::Warning);
    EXPECT_EQ(atLoad, 2u);
    auto* inventory = sim.find("Inventory")->getComponent<InventoryScript>();
    for (int i = 0; i < 4; ++i) inventory->addInventory(i, 1);
    // Slot 3 lies past the end of all four arrays and slot 0 inside all of them, so the two
    // selections cover both extremes. Slots 1 and 2 have just some of their parts.
    inventory->selectObjectHand(3);
    inventory->selectObjectHand(0);
    sim.step();
    EXPECT_EQ(inventory->currentIndex, 0);
    EXPECT_TRUE(sim.active("Hand0"));
    // Index 2 is the last of the three texts, and icon 1 the last of the two images: a slot still
    // updates the parts it does have.
    EXPECT_EQ(sim.find("Row/Count2")->getComponent<Text>()->text, "1");
    EXPECT_TRUE(sim.active("Row/Icon1"));
    EXPECT_EQ(log.count(LogLevel::Warning), atLoad);
}

}  // namespace
}  // namespace kz::test
