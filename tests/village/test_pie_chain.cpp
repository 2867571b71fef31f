/*
 * Follows a tray of pies through the trough, table, hand and oven, then back to the table with the
 * pies in the inventory and the pay in the store. The trough gives the table its dough, the table
 * turns dough and filling into pies, and the stop button or a further use of the table moves the
 * tray to the hand, from where the oven takes it. The stages depend on one another's flags, so the
 * tests follow that order and check both sides of each handover. The guard tests break the order
 * with empty trays, early stops, bad indices and hidden objects, and check that nothing is paid or
 * handed over twice.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/money_controller.h"
#include "tests/village/chores_fixture.h"

namespace kz::test {
namespace {

// A filling's index, its stock slot and its pie slot run in step: filling 1 comes from
// kFirstFillingSlot + 1, and its pies go to kFirstPieSlot + 1.
constexpr int kPotatoFilling = Lepka::kFirstFillingSlot;
constexpr int kSausageFilling = Lepka::kFirstFillingSlot + 1;

class PieChain : public ChoresTest {};

TEST_F(PieChain, KneadShapeTwelveBakeAndCollectPaysSeventyAndFillsTheSlot) {
    // The stock is uneven so that the amounts taken can be read: one of each ingredient leaves 1
    // and 0, and twelve pies leave 2 of the 14 fillings.
    stock(TestoMes::kFirstIngredientSlot, 2);
    stock(TestoMes::kSecondIngredientSlot, 1);
    stock(kPotatoFilling, 14);

    // The first use of a stocked trough only starts the kneading.
    trough().Interact();
    EXPECT_TRUE(trough().zamesStart);
    EXPECT_TRUE(shown("Canvas/Kneading"));
    EXPECT_EQ(count(TestoMes::kFirstIngredientSlot), 1);
    EXPECT_EQ(count(TestoMes::kSecondIngredientSlot), 0);
    EXPECT_EQ(inventory().currentIndex, InventoryScript::kNone);
    EXPECT_FLOAT_EQ(fill("Canvas/Kneading/Fill"), 0.0f);
    for (int i = 1; i <= TestoMes::kKneads; ++i) {
        trough().Interact();
        EXPECT_EQ(state("Kitchen/Trough"), "mes");
        EXPECT_FLOAT_EQ(fill("Canvas/Kneading/Fill"), 0.1f * static_cast<float>(i)) << i;
        // Waits out the pause so that the next knead counts. The last wait also lets the trough
        // finish and pass the dough to the table.
        sim.advance(TestoMes::kKneadPause + 0.05);
    }
    EXPECT_TRUE(trough().testoFinish);
    EXPECT_FALSE(trough().zamesStart);
    EXPECT_FALSE(shown("Canvas/Kneading"));
    EXPECT_TRUE(table().testoTrue);
    EXPECT_FLOAT_EQ(fill("Canvas/Dough/Bar"), 1.0f);
    sim.step();
    EXPECT_TRUE(shown("Canvas/Dough"));

    // The table offers the fillings the player has.
    table().Interact();
    ASSERT_TRUE(shown("Canvas/Filling"));
    // The chooser shows the stock of each filling and disables the buttons of those with none.
    EXPECT_EQ(component<Text>("Canvas/Filling/Fill0/Count").text, "14");
    EXPECT_EQ(component<Text>("Canvas/Filling/Fill1/Count").text, "0");
    EXPECT_TRUE(component<Button>("Canvas/Filling/Fill0").interactable);
    EXPECT_FALSE(component<Button>("Canvas/Filling/Fill1").interactable);
    EXPECT_FALSE(component<Button>("Canvas/Filling/Fill2").interactable);
    sim.step();
    component<Button>("Canvas/Filling/Fill0").Press();
    EXPECT_FALSE(shown("Canvas/Filling"));
    EXPECT_TRUE(table().fillingSelected);
    EXPECT_EQ(component<Image>("Canvas/Dough/Filling").sprite, "ui/disc");

    // Each use shapes one pie in a second, with the table out of reach meanwhile.
    table().Interact();
    EXPECT_EQ(state("Kitchen/Table/Tray"), "lepka");
    EXPECT_FALSE(colliderOn("Kitchen/Table"));
    // The pie is counted when the shaping ends, not at the use that starts it.
    EXPECT_EQ(table().pirogCount, 0);
    sim.advance(Lepka::kShapeSeconds + 0.05);
    EXPECT_TRUE(colliderOn("Kitchen/Table"));
    EXPECT_EQ(table().pirogCount, 1);
    EXPECT_EQ(piesShown("Kitchen/Table/Tray"), 1);
    shape(11);
    EXPECT_EQ(table().pirogCount, 12);
    EXPECT_EQ(piesShown("Kitchen/Table/Tray"), 12);
    EXPECT_EQ(count(kPotatoFilling), 2);
    // One dough makes twelve: the table is out of dough and the trough ready again.
    EXPECT_FALSE(table().testoTrue);
    // Using up the dough also clears the trough's testoFinish; while that was set, the trough
    // would only show its hint.
    EXPECT_FLOAT_EQ(fill("Canvas/Dough/Bar"), 0.0f);
    EXPECT_FALSE(trough().testoFinish);
    // Without dough, even a full tray is not taken by a use of the table: the hint comes first.
    table().Interact();
    EXPECT_TRUE(shown("Canvas/Hints/NoDough"));
    EXPECT_EQ(table().pirogCount, 12);

    // The stop button takes the tray.
    component<Button>("Canvas/Stop").onClick.Invoke();
    // From here the tray is shown in one place at a time: the hand, then the oven, then the table
    // again. The pie count goes with it, and the inventory bar is hidden while the hand holds it.
    EXPECT_TRUE(table().givePodnos);
    EXPECT_TRUE(shown("Eye/TrayHand"));
    EXPECT_EQ(piesShown("Eye/TrayHand"), 12);
    EXPECT_FALSE(shown("Kitchen/Table/Tray"));
    EXPECT_FALSE(shown("Canvas/Inventory"));
    EXPECT_FALSE(colliderOn("Kitchen/Table"));

    // Ten seconds in the oven.
    oven().Interact();
    EXPECT_FALSE(table().givePodnos);
    EXPECT_FALSE(shown("Eye/TrayHand"));
    EXPECT_TRUE(shown("Canvas/Inventory"));
    EXPECT_TRUE(shown("Kitchen/Oven/Fire"));
    EXPECT_TRUE(shown("Kitchen/Oven/Tray"));
    EXPECT_EQ(piesShown("Kitchen/Oven/Tray"), 12);
    EXPECT_TRUE(shown("Canvas/OvenBar"));
    // The bar moves in whole seconds, a tenth for each, so 9.5 seconds show 0.9 and not 0.95. The
    // next 0.6 seconds pass the tenth second and complete the bake.
    sim.advance(9.5);
    EXPECT_NEAR(fill("Canvas/OvenBar/Fill"), 0.9f, 1e-6f);
    EXPECT_FALSE(shown("Kitchen/Oven/Ready"));
    sim.advance(0.6);
    EXPECT_FLOAT_EQ(fill("Canvas/OvenBar/Fill"), 1.0f);
    EXPECT_TRUE(oven().completeBake);
    EXPECT_TRUE(shown("Kitchen/Oven/Ready"));

    // Collecting gives the pies of the filling's slot and pays for the tray.
    oven().Interact();
    EXPECT_EQ(count(Lepka::kFirstPieSlot), 12);
    EXPECT_EQ(count(Lepka::kFirstPieSlot + 1), 0);
    // The pay is for the tray, not for its pies, and it must agree in the controller, on the
    // screen and in the store.
    EXPECT_EQ(component<MoneyController>("Money").money, MoneyController::kBakedTray);
    EXPECT_EQ(component<Text>("Canvas/Money").text, "70");
    EXPECT_EQ(sim.store().getInt("money"), 70);
    EXPECT_FALSE(shown("Kitchen/Oven/Ready"));
    EXPECT_FALSE(shown("Kitchen/Oven/Tray"));
    EXPECT_FALSE(shown("Canvas/OvenBar"));
    // Collecting resets the table for a new tray: no pies, no chosen filling, and its collider on
    // again.
    EXPECT_TRUE(shown("Kitchen/Table/Tray"));
    EXPECT_EQ(piesShown("Kitchen/Table/Tray"), 0);
    EXPECT_EQ(table().pirogCount, 0);
    EXPECT_FALSE(table().fillingSelected);
    EXPECT_EQ(component<Image>("Canvas/Dough/Filling").sprite, "");
    EXPECT_TRUE(colliderOn("Kitchen/Table"));
}

TEST_F(PieChain, AKneadWithinThePauseIsIgnored) {
    stock(TestoMes::kFirstIngredientSlot, 1);
    stock(TestoMes::kSecondIngredientSlot, 1);
    trough().Interact();
    // The second use is the first real knead. The third comes 0.5 seconds later, within the pause,
    // and leaves the bar at 0.1; by 0.85 seconds timerFin is set and the next use brings 0.2.
    trough().Interact();
    sim.advance(0.5);
    trough().Interact();
    EXPECT_FLOAT_EQ(fill("Canvas/Kneading/Fill"), 0.1f);
    EXPECT_FALSE(trough().timerFin);
    sim.advance(0.35);
    EXPECT_TRUE(trough().timerFin);
    trough().Interact();
    EXPECT_FLOAT_EQ(fill("Canvas/Kneading/Fill"), 0.2f);
}

TEST_F(PieChain, AMadeDoughAndMissingIngredientsShowTheTroughsHints) {
    trough().Interact();
    EXPECT_TRUE(shown("Canvas/Hints/Flour"));
    EXPECT_TRUE(shown("Canvas/Hints/Eggs"));
    EXPECT_FALSE(trough().zamesStart);
    sim.advance(Chore::kHintSeconds + 0.05);
    EXPECT_FALSE(shown("Canvas/Hints/Flour"));
    EXPECT_FALSE(shown("Canvas/Hints/Eggs"));

    // With only one of the two ingredients in stock, only the missing one is asked for, and the
    // one present is not taken.
    stock(TestoMes::kSecondIngredientSlot, 1);
    trough().Interact();
    EXPECT_TRUE(shown("Canvas/Hints/Flour"));
    EXPECT_FALSE(shown("Canvas/Hints/Eggs"));
    EXPECT_EQ(count(TestoMes::kSecondIngredientSlot), 1);

    kneadDough();
    trough().Interact();
    EXPECT_TRUE(shown("Canvas/Hints/Dough"));
    // The table's hint and the trough's share the screen: one hides the other.
    table().testoTrue = false;
    // With testoTrue cleared by hand but the trough's dough still marked as made, both chores have
    // a hint to show at once.
    table().Interact();
    EXPECT_TRUE(shown("Canvas/Hints/NoDough"));
    EXPECT_FALSE(shown("Canvas/Hints/Dough"));
    trough().Interact();
    EXPECT_FALSE(shown("Canvas/Hints/NoDough"));
}

TEST_F(PieChain, AHintShownAgainStaysItsFullTime) {
    trough().Interact();
    sim.advance(2.0);
    trough().Interact();
    // Four seconds after the first use its own three would be over, but the second use, at 2.0,
    // moved the end to 5.0. The last check is at 5.1.
    sim.advance(2.0);
    EXPECT_TRUE(shown("Canvas/Hints/Flour"));
    sim.advance(1.1);
    EXPECT_FALSE(shown("Canvas/Hints/Flour"));
}

TEST_F(PieChain, TheOvenWhileBakingShowsItsHintAndTheStopButtonTakesNothing) {
    kneadDough();
    chooseFilling(0, 3);
    shape(3);
    table().stopLepka();
    oven().Interact();
    // The use at four seconds must not restart the bake: 4.0 + 3.05 + 3.0 gives 10.05 seconds in
    // all, enough for the first start but not for a new one.
    sim.advance(4.0);
    oven().Interact();
    EXPECT_TRUE(shown("Canvas/Hints/Oven"));
    EXPECT_FALSE(oven().completeBake);
    // The tray is in the oven: the stop button hands over no second copy of it.
    table().stopLepka();
    EXPECT_FALSE(table().givePodnos);
    EXPECT_FALSE(shown("Eye/TrayHand"));
    // With its tray in the oven the table shapes nothing, so the count stays at three.
    table().Interact();
    EXPECT_EQ(table().pirogCount, 3);
    sim.advance(Chore::kHintSeconds + 0.05);
    EXPECT_FALSE(shown("Canvas/Hints/Oven"));
    sim.advance(3.0);
    EXPECT_TRUE(oven().completeBake);
    oven().Interact();
    // Collecting clears the bake, so calling givePirog() directly or using the oven again adds
    // neither pies nor money.
    oven().givePirog();
    oven().Interact();
    EXPECT_EQ(count(Lepka::kFirstPieSlot), 3);
    EXPECT_EQ(sim.store().getInt("money"), 70);
    EXPECT_TRUE(shown("Canvas/Hints/Oven"));
}

TEST_F(PieChain, TheOvenWithNothingToBakeShowsItsHint) {
    oven().Interact();
    EXPECT_TRUE(shown("Canvas/Hints/Oven"));
    EXPECT_FALSE(shown("Kitchen/Oven/Fire"));
    sim.advance(Chore::kHintSeconds + 0.05);
    EXPECT_FALSE(shown("Canvas/Hints/Oven"));
}

TEST_F(PieChain, SausagesShowOnEveryTrayOnlyWithTheSausageFilling) {
    kneadDough();
    stock(kSausageFilling, 4);
    table().Interact();
    EXPECT_TRUE(component<Button>("Canvas/Filling/Fill1").interactable);
    table().selectFilling(1);
    EXPECT_EQ(component<Image>("Canvas/Dough/Filling").sprite, "ui/stick_base");
    // Four pies use up the four sausages but leave dough for eight, so the potato tray below needs
    // no new kneading.
    shape(4);
    EXPECT_EQ(piesShown("Kitchen/Table/Tray", true), 4);
    // The filling is used up: a use of the table takes the tray.
    table().Interact();
    EXPECT_TRUE(table().givePodnos);
    EXPECT_EQ(piesShown("Eye/TrayHand", true), 4);
    bake();
    EXPECT_EQ(piesShown("Kitchen/Oven/Tray", true), 4);
    oven().Interact();
    EXPECT_EQ(count(Lepka::kFirstPieSlot + 1), 4);

    // The next tray, with potato, carries no sausages.
    chooseFilling(0, 2);
    shape(2);
    EXPECT_EQ(piesShown("Kitchen/Table/Tray"), 2);
    table().stopLepka();
    EXPECT_EQ(piesShown("Eye/TrayHand"), 2);
    // The tray in hand showed sausages last time, so they have to be switched off again and not
    // merely left unset.
    EXPECT_EQ(piesShown("Eye/TrayHand", true), 0);
}

TEST_F(PieChain, TheStopTriggerShowsFromTheThirdPie) {
    kneadDough();
    chooseFilling(0, 4);
    for (int pie = 1; pie <= 3; ++pie) {
        table().Interact();
        // Checked right after the use, before the pie is done: the zone appears as the third pie
        // is begun, when only two are finished.
        EXPECT_EQ(shown("Kitchen/Table/StopZone"), pie >= 3) << pie;
        sim.advance(Lepka::kShapeSeconds + 0.05);
    }
    table().stopLepka();
    EXPECT_FALSE(shown("Kitchen/Table/StopZone"));
}

TEST_F(PieChain, ATrayTakenShortKeepsTheDoughForTheNextAndANewDoughFinishesAFullTray) {
    kneadDough();
    chooseFilling(0, 30);
    shape(5);
    table().stopLepka();
    bake();
    oven().Interact();
    EXPECT_EQ(count(Lepka::kFirstPieSlot), 5);
    EXPECT_TRUE(table().testoTrue);
    // One dough is good for twelve pies, so after five the bar stands at 7/12. The dough belongs
    // to the table and survives the tray being taken and baked.
    EXPECT_NEAR(fill("Canvas/Dough/Bar"), 7.0f / 12.0f, 1e-6f);

    // Collecting cleared the chosen filling, so it has to be chosen again, though 25 of the 30 are
    // still in stock.
    table().Interact();
    table().selectFilling(0);
    shape(7);
    EXPECT_FALSE(table().testoTrue);
    EXPECT_EQ(table().pirogCount, 7);
    // The trough kneads again while the tray is still on the table.
    kneadDough();
    EXPECT_TRUE(table().testoTrue);
    // Seven pies from the old dough and five from the new fill one tray, leaving the new dough
    // with seven.
    shape(5);
    EXPECT_EQ(table().pirogCount, 12);
    // A full tray: the next use takes it, whatever dough is left.
    table().Interact();
    EXPECT_TRUE(table().givePodnos);
    bake();
    oven().Interact();
    // The two trays gave 5 + 12 = 17 pies, and each paid 70 whatever its size, which makes 140.
    EXPECT_EQ(count(Lepka::kFirstPieSlot), 17);
    EXPECT_EQ(sim.store().getInt("money"), 140);
}

TEST_F(PieChain, TheTakeTrayButtonShowsWhileThePlayerStandsBesideTheTable) {
    object("Kitchen/Table/StopZone").setActive(true);
    sim.step();
    GameObject& body = object("Body");
    // The body starts well away from the zone, so that the move onto it is a true entry and the
    // move back a true exit.
    body.transform().setPosition({0, 1, -6});
    sim.advance(0.1);
    EXPECT_FALSE(shown("Canvas/Stop"));
    body.transform().setPosition(object("Kitchen/Table/StopZone").transform().position());
    sim.advance(0.1);
    EXPECT_TRUE(shown("Canvas/Stop"));
    body.transform().setPosition({0, 1, -6});
    sim.advance(0.1);
    EXPECT_FALSE(shown("Canvas/Stop"));
}

// Faults that would let the chain pay or hand over what it should not.
class PieChainGuards : public ChoresTest {};

TEST_F(PieChainGuards, AnEmptyTrayIsNeverTakenSoItCannotBeBakedForMoney) {
    // Two ways to an empty tray are tried: before there is dough, and after dough and a filling
    // have been chosen but no pie shaped.
    table().stopLepka();
    EXPECT_FALSE(table().givePodnos);
    EXPECT_FALSE(shown("Eye/TrayHand"));
    EXPECT_TRUE(shown("Kitchen/Table/Tray"));
    EXPECT_TRUE(shown("Canvas/Inventory"));
    kneadDough();
    table().Interact();
    table().selectFilling(0);
    table().stopLepka();
    EXPECT_FALSE(table().givePodnos);
    oven().Interact();
    EXPECT_TRUE(shown("Canvas/Hints/Oven"));
    // Eleven seconds is longer than a bake, so one that had wrongly started would be ready to
    // collect and pay.
    sim.advance(11.0);
    oven().Interact();
    // The key must be absent, not merely 0: nothing may have been paid into the store.
    EXPECT_FALSE(sim.store().hasKey("money"));
    EXPECT_EQ(component<MoneyController>("Money").money, 0);
}

TEST_F(PieChainGuards, AFillingUsedUpBeforeTheFirstPieOpensTheChooserAgain) {
    kneadDough();
    stock(kSausageFilling, 1);
    table().Interact();
    // Calling selectFilling() directly passes by the disabled button and chooses potato with none
    // in stock. With no pies on the tray, the next use has nothing to take and must offer the
    // choice again.
    table().selectFilling(0);
    table().Interact();
    EXPECT_FALSE(table().givePodnos);
    EXPECT_TRUE(shown("Canvas/Filling"));
    table().selectFilling(1);
    shape(1);
    EXPECT_EQ(table().pirogCount, 1);
}

TEST_F(PieChainGuards, StopWhileAPieIsShapedIsIgnoredUntilItIsDone) {
    kneadDough();
    chooseFilling(0, 3);
    shape(1);
    table().Interact();
    sim.advance(0.5);
    component<Button>("Canvas/Stop").onClick.Invoke();
    EXPECT_FALSE(table().givePodnos);
    EXPECT_FALSE(shown("Eye/TrayHand"));
    // A second use mid-shaping shapes nothing more.
    table().Interact();
    // The pie begun at 0 is done at 1.05 seconds. Two pies in all and one filling left of three
    // show that the use made halfway started no third.
    sim.advance(0.55);
    EXPECT_EQ(table().pirogCount, 2);
    EXPECT_EQ(count(kPotatoFilling), 1);
    EXPECT_TRUE(colliderOn("Kitchen/Table"));
    // The early stop was dropped, not remembered: the tray stays on the table until stopLepka() is
    // called again.
    EXPECT_FALSE(table().givePodnos);
    table().stopLepka();
    EXPECT_TRUE(table().givePodnos);
    EXPECT_EQ(piesShown("Eye/TrayHand"), 2);
    EXPECT_FALSE(colliderOn("Kitchen/Table"));
}

TEST_F(PieChainGuards, TraysAndRowsWithFewerPlacesThanPiesShowWhatTheyHave) {
    LogCapture log;
    auto& hand = component<trayConnect>("Eye/TrayHand");
    hand.gameObject().setActive(true);
    hand.pirozhki.resize(3);
    // The count is limited at both ends: twelve pies on three places show three, and -2 shows
    // none.
    hand.connectPirog(12);
    EXPECT_EQ(piesShown("Eye/TrayHand"), 3);
    hand.connectPirog(-2);
    EXPECT_EQ(piesShown("Eye/TrayHand"), 0);
    EXPECT_TRUE(log.contains("3 places for 12 pies"));

    kneadDough();
    stock(kPotatoFilling, 5);
    table().pirozhki.resize(2);
    table().Interact();
    table().selectFilling(0);
    shape(4);
    // The number of pies made does not depend on the places to show them: four count, though only
    // two can be seen.
    EXPECT_EQ(table().pirogCount, 4);
    EXPECT_EQ(piesShown("Kitchen/Table/Tray"), 2);
    EXPECT_TRUE(log.contains("pirozhki has 2 places"));
}

TEST_F(PieChainGuards, AFillingOutsideTheListIsRefusedOrBroughtBack) {
    LogCapture log;
    kneadDough();
    stock(kPotatoFilling, 2);
    table().Interact();
    // The list holds fillings 0 to 2, so 3 and -1 are the nearest values outside it. Both leave
    // the chooser open, with nothing selected.
    table().selectFilling(3);
    table().selectFilling(-1);
    EXPECT_FALSE(table().fillingSelected);
    EXPECT_TRUE(shown("Canvas/Filling"));
    EXPECT_TRUE(log.contains("selectFilling(3) names no filling"));

    // A script that sets the index out of range gets filling 0.
    table().selectFilling(0);
    table().fillIndex = 7;
    // The index is checked again when a pie is shaped. It is back at 0 afterwards and one potato
    // filling has been used, so the slot follows the corrected index.
    shape(1);
    EXPECT_EQ(table().fillIndex, 0);
    EXPECT_EQ(table().pirogCount, 1);
    EXPECT_EQ(count(kPotatoFilling), 1);
}

TEST_F(PieChainGuards, StepsCutShortByHidingTheirObjectGoOnWhenItIsShownAgain) {
    kneadDough();
    chooseFilling(0, 2);
    table().Interact();
    sim.advance(0.5);
    object("Kitchen/Table").setActive(false);
    // Longer than a whole shaping, yet no pie is made, because the work does not go on while the
    // table is hidden.
    sim.advance(2.0);
    EXPECT_EQ(table().pirogCount, 0);
    object("Kitchen/Table").setActive(true);
    // A full shaping time is allowed after the table is shown again.
    sim.advance(Lepka::kShapeSeconds + 0.05);
    EXPECT_EQ(table().pirogCount, 1);
    EXPECT_TRUE(colliderOn("Kitchen/Table"));

    table().stopLepka();
    oven().Interact();
    sim.advance(4.05);
    // The player walks off and the kitchen is hidden: the bake waits, then goes on.
    object("Kitchen").setActive(false);
    sim.advance(20.0);
    EXPECT_FALSE(oven().completeBake);
    object("Kitchen").setActive(true);
    // Four seconds were done before the kitchen was hidden, so six remain: 5.5 more are too few
    // and 6.1 are enough. A bake begun afresh would still be under way.
    sim.advance(5.5);
    EXPECT_FALSE(oven().completeBake);
    sim.advance(0.6);
    EXPECT_TRUE(oven().completeBake);
    oven().Interact();
    EXPECT_EQ(count(Lepka::kFirstPieSlot), 1);
    EXPECT_EQ(sim.store().getInt("money"), 70);
}

TEST_F(PieChainGuards, AHintGoesWithItsChoreWhenTheChoreIsHidden) {
    oven().Interact();
    ASSERT_TRUE(shown("Canvas/Hints/Oven"));
    object("Kitchen/Oven").setActive(false);
    // Checked with no time passed, so hiding the chore itself must remove the hint. The hint lies
    // under the canvas and would not vanish with the oven by itself.
    EXPECT_FALSE(shown("Canvas/Hints/Oven"));
}

TEST(PieChainScene, AFillingIndexOutOfRangeIsALoadError) {
    // Loaded directly, since the load is meant to fail. The error must name the field, the
    // permitted range and the value found, so that the scene's data can be corrected from the
    // message alone.
    SimWorld world = SimWorld::load("tests/village/fixtures/chores_bad_fill.json", 1);
    EXPECT_FALSE(world.ok());
    EXPECT_NE(world.errors().find("Lepka.fillIndex"), std::string::npos) << world.errors();
    EXPECT_NE(world.errors().find("must be 0 to 2, got 4"), std::string::npos) << world.errors();
}

}  // namespace
}  // namespace kz::test
