/*
 * Plays the camp's chores in a simulated scene without player input: a test loads the fixture,
 * sets counts or fields directly, calls Interact or a craft method, and lets simulated time pass.
 * The chores feed one another through the inventory's slots: the axe fells trees for logs and
 * saplings, logs feed the fire, plots give grain, the table turns grain into a tray of raw pies,
 * and the fire bakes it. Timed changes are checked just before and just after they fall due.
 * Refusals are counted by the plays of one shared error sound.
 */
#include <gtest/gtest.h>

#include <string>

#include "nights_test.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/character_controller.h"
#include "platform/render/light.h"
#include "platform/ui/button.h"
#include "player/inventory_script.h"
#include "player/take_predmet.h"
#include "survival/nights/craft_table.h"
#include "survival/nights/firewood.h"
#include "survival/nights/kolos_rost.h"
#include "survival/nights/kust_drop.h"
#include "survival/nights/night_slots.h"
#include "survival/nights/plant_tree.h"
#include "survival/nights/rope_hit.h"
#include "survival/nights/tree_growe.h"
#include "survival/nights/tree_hit.h"

namespace {

using nights_test::fill;
using nights_test::fixture;
using nights_test::part;
using nights_test::text;

// This helper and the two below return references into the living scene, so a field changed
// through them is what the component sees at its next use.
InventoryScript& inventory(const kz::SimWorld& w) {
    return part<InventoryScript>(w, "Inventory");
}
Firewood& fire(const kz::SimWorld& w) {
    return part<Firewood>(w, "Fire");
}
CraftTable& table(const kz::SimWorld& w) {
    return part<CraftTable>(w, "Table");
}
// A running total since the scene loaded, which is why a second refusal in one test expects 2.
int errors(const kz::SimWorld& w) {
    return part<kz::AudioSource>(w, "ErrorSound").playCount();
}
// The index goes straight into counts, so it has to be a valid slot, such as a NightSlots
// constant.
int slot(const kz::SimWorld& w, int index) {
    return inventory(w).counts[static_cast<size_t>(index)];
}
// Gives `count` items of the slot and takes it in hand.
void hold(kz::SimWorld& w, int index, int count) {
    // The count is replaced, not added to, so the test knows how many items there are whatever the
    // scene began with.
    inventory(w).counts[static_cast<size_t>(index)] = count;
    inventory(w).selectObjectHand(index);
}
size_t copiesNamed(kz::SimWorld& w, const std::string& name) {
    size_t n = 0;
    // Pickups copied from the templates (which stay hidden).
    for (IRL::TakePredmet* pickup : w.world().findObjectsOfType<IRL::TakePredmet>())
        n += pickup->gameObject().name == name;
    return n;
}

// Gives the components their first frame. Fields that have to be in place at the start, such as
// fireLvl in two of the fire tests, are set before this call. It returns void because ASSERT_TRUE
// leaves a function with a bare return.
void begin(kz::SimWorld& w) {
    ASSERT_TRUE(w.ok()) << w.errors();
    w.step();
}

// No log is added here. A bar lasts 4 x 0.5 = 2 s, so the fire falls to level 2 at 2 s and to
// level 1 at 4 s, and goes out at 6 s.
TEST(NightsFire, BurnsDownALevelPerEmptiedBarAndGoesOutAtLevelOne) {
    kz::SimWorld w = fixture("nights_camp.json");
    begin(w);
    // Full at level 3, a quarter per half second.
    w.advance(2.0);
    EXPECT_EQ(fire(w).fireLvl, 2);
    EXPECT_EQ(fill(w, "Fuel"), 1.0f);
    EXPECT_EQ(text(w, "Level"), "2");
    // The share of the bar that one log fills at this level: 0.4 at level 2, but 0.3 at level 3 in
    // the next test, so a higher fire takes more logs to raise.
    EXPECT_FLOAT_EQ(fire(w).addFire, 0.4f);
    EXPECT_TRUE(w.active("Fire/Flames"));
    w.advance(2.0);
    EXPECT_EQ(fire(w).fireLvl, 1);
    EXPECT_EQ(fill(w, "Fuel"), 1.0f);
    // The light and circle keep level 2's reach at level 1.
    EXPECT_FLOAT_EQ(part<kz::Light>(w, "Fire/Light").range, 6.0f);
    EXPECT_FLOAT_EQ(w.find("Fire/Circle")->transform().localScale().x, 2.0f);
    // 5.9 s in all, just short of the end; the 0.2 s below carries the fire past 6 s.
    w.advance(1.9);
    EXPECT_TRUE(fire(w).burning());
    EXPECT_TRUE(w.active("Fire/Light"));
    w.advance(0.2);
    EXPECT_FALSE(fire(w).burning());
    EXPECT_FALSE(w.active("Fire/Light"));
    EXPECT_FALSE(w.active("Fire/Flames"));
    // Level 1 is the floor: an empty bar there puts the fire out and leaves the level number
    // alone.
    EXPECT_EQ(fire(w).fireLvl, 1);
}

TEST(NightsFire, ALogThatFillsTheBarRaisesTheLevelAndRevealsItsMarkerOnce) {
    kz::SimWorld w = fixture("nights_camp.json");
    fire(w).fireLvl = 2;
    begin(w);
    // 0.7 + 0.4 = 1.1 passes the full bar, so one log raises the level. The 0.1 left over is
    // dropped and the new bar starts at 0.
    part<kz::Image>(w, "Fuel").setFillAmount(0.7f);
    hold(w, NightSlots::kLogs, 2);
    fire(w).Interact();
    EXPECT_EQ(fire(w).fireLvl, 3);
    EXPECT_EQ(fill(w, "Fuel"), 0.0f);
    EXPECT_EQ(slot(w, NightSlots::kLogs), 1);
    EXPECT_TRUE(w.active("Reveal3"));
    EXPECT_TRUE(w.active("Fire/Brick2")) << "the brick of the level left behind";
    EXPECT_FLOAT_EQ(part<kz::Light>(w, "Fire/Light").range, 8.0f);
    EXPECT_FLOAT_EQ(w.find("Fire/Circle")->transform().localScale().x, 3.0f);
    EXPECT_FLOAT_EQ(fire(w).addFire, 0.3f);
    // With no log before the next tick the empty bar is the old level's full one.
    w.advance(0.55);
    EXPECT_EQ(fire(w).fireLvl, 2);
    EXPECT_EQ(fill(w, "Fuel"), 1.0f);
    // Reaching 3 again reveals nothing new.
    w.find("Reveal3")->setActive(false);
    // The bar is full, so one log overflows it at once and the fire is back at 3. The marker was
    // hidden by hand just above and would show again if the reveal were repeated.
    fire(w).Interact();
    EXPECT_EQ(fire(w).fireLvl, 3);
    EXPECT_FALSE(w.active("Reveal3"));
    EXPECT_EQ(slot(w, NightSlots::kLogs), 0);
    EXPECT_EQ(inventory(w).currentIndex, InventoryScript::kNone) << "the last log leaves the hand";
}

TEST(NightsFire, TheLevelStopsAtTheLastEntryOfItsTables) {
    kz::SimWorld w = fixture("nights_camp.json");
    fire(w).fireLvl = 5;
    begin(w);
    EXPECT_EQ(fire(w).maxLevel(), 5);
    part<kz::Image>(w, "Fuel").setFillAmount(0.9f);
    // One log for each of the three uses below; running out would turn a later one into a refusal.
    hold(w, NightSlots::kLogs, 3);
    fire(w).Interact();
    // There is no level above 5 to move to, so the level holds and the bar stops at 1 instead of
    // starting again from 0.
    EXPECT_EQ(fire(w).fireLvl, 5);
    EXPECT_EQ(fill(w, "Fuel"), 1.0f) << "a log at the top fills the bar";
    fire(w).Interact();
    EXPECT_EQ(fire(w).fireLvl, 5);
    // From 4 to 5 the last marker shows.
    fire(w).fireLvl = 4;
    part<kz::Image>(w, "Fuel").setFillAmount(0.9f);
    fire(w).Interact();
    EXPECT_EQ(fire(w).fireLvl, 5);
    EXPECT_TRUE(w.active("Reveal5"));
}

TEST(NightsFire, WithoutLogsOrATrayTheFireRefuses) {
    kz::SimWorld w = fixture("nights_camp.json");
    begin(w);
    // No frame runs after this reading, so burning cannot move the bar and a difference could only
    // come from the refused uses.
    const float fuel = fill(w, "Fuel");
    fire(w).Interact();
    EXPECT_EQ(errors(w), 1);
    inventory(w).counts[NightSlots::kLogs] = 3;  // logs, but the axe in hand
    hold(w, NightSlots::kAxe, 1);
    fire(w).Interact();
    EXPECT_EQ(errors(w), 2);
    EXPECT_EQ(fill(w, "Fuel"), fuel);
    EXPECT_EQ(slot(w, NightSlots::kLogs), 3);
}

TEST(NightsCrafting, SixteenGrainMakeTwoCraftsOfEachAndATray) {
    kz::SimWorld w = fixture("nights_camp.json");
    begin(w);
    inventory(w).counts[NightSlots::kGrain] = 16;
    table(w).Interact();
    EXPECT_TRUE(w.active("CraftPanel"));
    EXPECT_EQ(text(w, "CraftPanel/Stock0"), "16");
    EXPECT_TRUE(part<kz::Button>(w, "CraftPanel/Craft1").interactable);
    EXPECT_FALSE(part<kz::Button>(w, "CraftPanel/Craft2").interactable);
    EXPECT_TRUE(w.active("CraftPanel/Min2"));
    // Each run takes 8 grain and adds one of good A, so two runs use up the 16.
    table(w).craft1();
    table(w).craft1();
    EXPECT_EQ(slot(w, NightSlots::kGrain), 0);
    EXPECT_FALSE(part<kz::Button>(w, "CraftPanel/Craft1").interactable);
    EXPECT_TRUE(w.active("CraftPanel/Min1"));
    EXPECT_EQ(text(w, "CraftPanel/Stock1"), "2");
    table(w).craft1();  // nothing left to make it from
    // The direct call goes past the disabled button, so craft1 has to check the stock itself.
    EXPECT_EQ(table(w).counts[CraftTable::kGoodA], 2);
    // A run makes 6 raw pies, and a tray takes 12. The first run therefore leaves 6 on the table;
    // the second reaches 12, which empties the count, puts the tray in the player's hands and
    // closes the panel.
    table(w).craft2();
    EXPECT_EQ(table(w).counts[CraftTable::kRawPies], 6);
    EXPECT_FALSE(inventory(w).givePodnos);
    table(w).craft2();
    EXPECT_EQ(table(w).counts[CraftTable::kRawPies], 0);
    EXPECT_TRUE(inventory(w).givePodnos);
    EXPECT_TRUE(w.active("HandTray"));
    EXPECT_FALSE(w.active("CraftPanel"));
    EXPECT_FALSE(w.active("PlayerUI"));
}

TEST(NightsCrafting, NoSecondTrayWhileOneIsCarried) {
    kz::SimWorld w = fixture("nights_camp.json");
    begin(w);
    inventory(w).givePodnos = true;
    // Goods for one more run and 6 raw pies are on the table, so craft2 would complete a tray;
    // only the one already carried stands in the way.
    table(w).counts = {0, 1, 1, 6};
    table(w).Interact();
    EXPECT_FALSE(part<kz::Button>(w, "CraftPanel/Craft2").interactable);
    EXPECT_TRUE(w.active("CraftPanel/Min2"));
    // The method has to refuse as the button does, and before it spends anything: the pies and
    // good A keep their counts.
    table(w).craft2();
    EXPECT_EQ(table(w).counts[CraftTable::kRawPies], 6) << "the raw pies stay on the table";
    EXPECT_EQ(table(w).counts[CraftTable::kGoodA], 1);
}

TEST(NightsBaking, ATrayBakesIntoTwelvePiesInTenSeconds) {
    kz::SimWorld w = fixture("nights_camp.json");
    begin(w);
    // The flag alone stands for a carried tray, so the test needs no crafting first.
    inventory(w).givePodnos = true;
    fire(w).Interact();
    EXPECT_EQ(errors(w), 0) << "a tray needs no logs";
    EXPECT_TRUE(fire(w).pirogProgress);
    EXPECT_FALSE(inventory(w).givePodnos);
    EXPECT_TRUE(w.active("Fire/GroundTray"));
    EXPECT_FALSE(w.active("HandTray"));
    EXPECT_TRUE(w.active("Bake/Baking"));
    // Another tray while this one bakes changes nothing, silently.
    inventory(w).givePodnos = true;
    fire(w).Interact();
    EXPECT_TRUE(inventory(w).givePodnos);
    EXPECT_EQ(errors(w), 0);
    // Checked at 9.9 s and again at 10.1 s, on either side of the ten seconds a tray needs.
    w.advance(9.9);
    EXPECT_FALSE(fire(w).pirogReady);
    w.advance(0.2);
    EXPECT_TRUE(fire(w).pirogReady);
    EXPECT_FALSE(fire(w).pirogProgress);
    EXPECT_TRUE(w.active("Bake/Ready"));
    EXPECT_TRUE(w.active("Fire/GroundTray/BakedPies"));
    // The pies wait on the fire; taking them places the carried tray in the same use.
    w.advance(20.0);
    EXPECT_EQ(slot(w, NightSlots::kPies), 0);
    // givePodnos is still true from the refused second tray, so this use first hands over 12 pies
    // and clears pirogReady, then starts a new bake with that tray.
    fire(w).Interact();
    EXPECT_EQ(slot(w, NightSlots::kPies), 12);
    EXPECT_FALSE(fire(w).pirogReady);
    EXPECT_TRUE(fire(w).pirogProgress);
    EXPECT_FALSE(inventory(w).givePodnos);
}

TEST(NightsPlot, ATapPlantsItRipensAndARipeTapHarvestsOneGrainAndReplants) {
    kz::SimWorld w = fixture("nights_camp.json");
    begin(w);
    KolosRost& plot = part<KolosRost>(w, "Plot");
    plot.Interact();
    EXPECT_TRUE(plot.isProgress);
    // Planting shows the model at 0.05 of its size at once, before the first growth step.
    EXPECT_FLOAT_EQ(w.find("Plot/Model")->transform().localScale().x, 0.05f);
    plot.Interact();  // growing: nothing
    EXPECT_EQ(part<kz::AudioSource>(w, "Plot").playCount(), 1);
    // 0.05 + 4 x 0.25 passes 1 after four steps; the fifth sees it ripe.
    w.advance(2.4);
    EXPECT_FALSE(plot.isFinish);
    w.advance(0.2);
    EXPECT_TRUE(plot.isFinish);
    EXPECT_FALSE(plot.isProgress);
    EXPECT_TRUE(part<kz::Animator>(w, "Plot").GetBool("rost"));
    plot.Interact();
    EXPECT_EQ(slot(w, NightSlots::kGrain), 1);
    EXPECT_FALSE(plot.isFinish);
    EXPECT_TRUE(plot.isProgress);
    // After a harvest the model starts again from 0, not from the 0.05 of the first planting.
    EXPECT_EQ(w.find("Plot/Model")->transform().localScale().x, 0.0f);
    EXPECT_FALSE(part<kz::Animator>(w, "Plot").GetBool("rost"));
}

// Adding 0 would never bring the model to full size, so a growth step of 0 has to count as ripe at
// the first step or the plot would stay in progress for good.
TEST(NightsPlot, AGrowthStepOfZeroRipensAtTheFirstStep) {
    kz::SimWorld w = fixture("nights_camp.json");
    begin(w);
    KolosRost& plot = part<KolosRost>(w, "FlatPlot");
    plot.Interact();
    w.advance(0.6);
    EXPECT_TRUE(plot.isFinish);
    plot.Interact();
    EXPECT_EQ(slot(w, NightSlots::kGrain), 1);
}

TEST(NightsTree, FallsAfterItsBlowsAndDropsItsLogsFourSecondsLater) {
    kz::SimWorld w = fixture("nights_camp.json");
    begin(w);
    TreeHit& tree = part<TreeHit>(w, "Tree");
    // Emptied explicitly, so the refusal does not depend on what the player holds at the start.
    inventory(w).currentIndex = InventoryScript::kNone;
    tree.Interact();
    EXPECT_EQ(errors(w), 1) << "no axe in hand";
    EXPECT_EQ(tree.hp, 3);
    hold(w, NightSlots::kAxe, 1);
    tree.Interact();
    tree.Interact();
    EXPECT_EQ(part<kz::Animator>(w, "Tree").currentStateName(), "hit");
    EXPECT_EQ(w.find("Tree")->tag(), "Interactive");
    tree.Interact();
    // The third blow takes the tag away at once, although the falling tree stays in the scene for
    // another 4 s.
    EXPECT_EQ(w.find("Tree")->tag(), "Untagged");
    EXPECT_EQ(part<kz::Animator>(w, "Tree").currentStateName(), "death");
    // The sapling comes by chance with the last blow, so the count is noted here and compared, not
    // expected to be a fixed number. A second fall could add another.
    const int saplings = slot(w, NightSlots::kSaplings);
    tree.Interact();  // struck on its way down: no second fall
    EXPECT_EQ(slot(w, NightSlots::kSaplings), saplings);
    w.advance(3.9);
    EXPECT_EQ(copiesNamed(w, "Log"), 0u);
    w.advance(0.2);
    EXPECT_EQ(copiesNamed(w, "Log"), 2u);
    EXPECT_EQ(w.find("Tree"), nullptr);
}

TEST(NightsTree, SevenFelledTreesInTenGiveASapling) {
    int withSapling = 0;
    const int trees = 40;
    // One world per seed, so the draws can differ. At 7 in 10, 40 trees give about 28 saplings;
    // the bounds below accept 21 to 39.
    for (int seed = 0; seed < trees; ++seed) {
        kz::SimWorld w = fixture("nights_camp.json", static_cast<uint64_t>(seed));
        begin(w);
        hold(w, NightSlots::kAxe, 1);
        for (int blow = 0; blow < 3; ++blow) part<TreeHit>(w, "Tree").Interact();
        // Read without any wait: the sapling arrives with the last blow, not with the logs 4 s
        // later.
        const int got = slot(w, NightSlots::kSaplings);
        EXPECT_TRUE(got == 0 || got == 1);
        withSapling += got;
    }
    EXPECT_GT(withSapling, trees / 2);
    EXPECT_LT(withSapling, trees);
}

TEST(NightsTree, ATreeThatFallsAtOnceDropsItsLogsAtOnce) {
    kz::SimWorld w = fixture("nights_camp.json");
    begin(w);
    hold(w, NightSlots::kAxe, 1);
    part<TreeHit>(w, "QuickTree").Interact();
    // No time has passed since the blow, so the log has to come from within the call itself; the
    // tree is looked for only after a frame.
    EXPECT_EQ(copiesNamed(w, "Log"), 1u);
    w.step();
    EXPECT_EQ(w.find("QuickTree"), nullptr);
    EXPECT_EQ(slot(w, NightSlots::kSaplings), 0);
}

TEST(NightsPlanting, InTheAirOrWithoutASaplingTheErrorSoundSaysNo) {
    kz::SimWorld w = fixture("nights_camp.json");
    begin(w);
    kz::CharacterController& body = part<kz::CharacterController>(w, "Player");
    // The downward move brings the body onto the ground, which the assertion confirms, so the
    // missing sapling is the only reason left to refuse.
    body.Move({0, -0.5f, 0});
    ASSERT_TRUE(body.isGrounded());
    part<PlantTree>(w, "Player").plant();
    EXPECT_EQ(errors(w), 1) << "no sapling";
    hold(w, NightSlots::kSaplings, 1);
    body.teleport({0, 5, 0});
    // From height 5 a move of 0.05 touches nothing, so the body is off the ground. With a sapling
    // now in hand, that is the only reason for the second refusal.
    body.Move({0, -0.05f, 0});
    ASSERT_FALSE(body.isGrounded());
    part<PlantTree>(w, "Player").plant();
    EXPECT_EQ(errors(w), 2) << "in the air";
    // A refused planting keeps the sapling and puts nothing in the world.
    EXPECT_EQ(slot(w, NightSlots::kSaplings), 1);
    EXPECT_EQ(w.world().findObjectsOfType<TreeGrowe>().size(), 0u);
}

TEST(NightsPlanting, ASaplingOnTheGroundGrowsIntoATreeToChop) {
    kz::SimWorld w = fixture("nights_camp.json");
    begin(w);
    kz::CharacterController& body = part<kz::CharacterController>(w, "Player");
    hold(w, NightSlots::kSaplings, 1);
    body.Move({0, -0.5f, 0});
    part<PlantTree>(w, "Player").plant();
    EXPECT_EQ(errors(w), 0);
    EXPECT_EQ(slot(w, NightSlots::kSaplings), 0);
    EXPECT_EQ(inventory(w).currentIndex, InventoryScript::kNone);
    // Gives the new sapling a frame before its rand and models are read.
    w.step();
    auto grown = w.world().findObjectsOfType<TreeGrowe>();
    ASSERT_EQ(grown.size(), 1u);
    TreeGrowe& sapling = *grown.front();
    // rand picks one of two models and is used as an index just below, so its range is asserted
    // first.
    ASSERT_TRUE(sapling.rand == 0 || sapling.rand == 1);
    kz::GameObject* model = sapling.trees[static_cast<size_t>(sapling.rand)].get();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->activeSelf());
    // The model shows from the start but gets the Interactive tag only when grown, so it is not
    // offered for chopping while small.
    EXPECT_NE(model->tag(), "Interactive");
    // 0.2 + 4 x 0.2 reaches 1: grown at the fifth step.
    w.advance(2.6);
    EXPECT_TRUE(sapling.grown());
    EXPECT_EQ(model->tag(), "Interactive");
}

TEST(NightsRope, AxeBlowsFreeTheCaptive) {
    kz::SimWorld w = fixture("nights_camp.json");
    begin(w);
    RopeHit& rope = part<RopeHit>(w, "Rope");
    inventory(w).currentIndex = InventoryScript::kNone;
    rope.Interact();
    EXPECT_EQ(errors(w), 1);
    hold(w, NightSlots::kAxe, 1);
    // The rope takes two axe blows; after this first one the captive is still tied.
    rope.Interact();
    EXPECT_TRUE(w.active("Tied"));
    rope.Interact();
    EXPECT_FALSE(w.active("Tied"));
    EXPECT_TRUE(w.active("Freed"));
    // The tree that held the captive gets the tag a standing tree carries, so it can be used from
    // now on.
    EXPECT_EQ(w.find("RopeTree")->tag(), "Interactive");
    EXPECT_FALSE(w.active("Guide"));
    EXPECT_TRUE(w.active("Tick"));
}

TEST(NightsBush, FourBerriesThenOnlyAShake) {
    kz::SimWorld w = fixture("nights_camp.json");
    begin(w);
    kustDrop& bush = part<kustDrop>(w, "Bush");
    // One tap more than the bush has berries: the fifth plays the sound but drops nothing, and
    // index stays at 4.
    for (int tap = 0; tap < 5; ++tap) bush.Interact();
    EXPECT_EQ(copiesNamed(w, "Berry"), 4u);
    EXPECT_EQ(bush.index, 4);
    EXPECT_FALSE(w.active("Bush/B3"));
    EXPECT_EQ(part<kz::AudioSource>(w, "Bush").playCount(), 5);
}

TEST(NightsBush, ABushWithFewerPlacesDropsWhatItHas) {
    kz::SimWorld w = fixture("nights_camp.json");
    begin(w);
    kustDrop& bush = part<kustDrop>(w, "SmallBush");
    // This bush has two places, so the third and fourth taps must not run past its list; index
    // stops at 2.
    for (int tap = 0; tap < 4; ++tap) bush.Interact();
    EXPECT_EQ(copiesNamed(w, "Berry"), 2u);
    EXPECT_EQ(bush.index, 2);
}

}  // namespace
