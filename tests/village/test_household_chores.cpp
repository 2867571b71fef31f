/*
 * Checks the chores used one at a time: the well, the potato bucket, the chopping block and the
 * poison, then the hints for a wrong hand and the behaviour of chores wired to nothing. A test
 * stocks inventory slots, puts an item in hand where the chore needs it, calls Interact() and
 * advances simulated time to just before and just after the chore's delay. What the chore takes,
 * gives, shows or locks is then read from the inventory and the scene. The bare scene reuses the
 * same calls to show that a missing reference costs a warning rather than an error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/render/mesh_outline.h"
#include "platform/ui/button.h"
#include "tests/village/chores_fixture.h"
#include "village/kolodec_interact.h"
#include "village/otrav_interact.h"
#include "village/potato_interact.h"
#include "village/rubka_drov.h"

namespace kz::test {
namespace {

class HouseholdChores : public ChoresTest {
protected:
    int plays(std::string_view path) { return component<AudioSource>(path).playCount(); }
    // Looks at active root objects only, so a log parented under another object is not counted.
    int logsOnTheGround() {
        int logs = 0;
        for (Transform* root : sim.world().rootTransforms())
            if (root->gameObject().name == "Log" && root->gameObject().activeInHierarchy()) ++logs;
        return logs;
    }
};

TEST_F(HouseholdChores, TheWellFillsTheKettleHeldInHandAndGivesItBackASecondLater) {
    stock(KolodecInteract::kKettleSlot, 1);
    // Stocking a slot does not put its item in hand; the well needs the kettle selected as well.
    inventory().selectObjectHand(KolodecInteract::kKettleSlot);
    auto& well = component<KolodecInteract>("Kitchen/Well");
    well.Interact();
    EXPECT_TRUE(shown("Kitchen/Well/KettleFilling"));
    EXPECT_FALSE(shown("Kitchen/Well/Kettle"));
    // The checks at 0.9 and 1.05 seconds enclose the one-second pour. The kettle's count is 1 at
    // the end, so filling it does not use it up.
    sim.advance(0.9);
    EXPECT_EQ(plays("Kitchen/Well"), 0);
    sim.advance(0.15);
    EXPECT_EQ(plays("Kitchen/Well"), 1);
    EXPECT_FALSE(shown("Kitchen/Well/KettleFilling"));
    EXPECT_TRUE(shown("Kitchen/Well/Kettle"));
    EXPECT_EQ(count(KolodecInteract::kKettleSlot), 1);
    EXPECT_EQ(inventory().currentIndex, KolodecInteract::kKettleSlot);
}

TEST_F(HouseholdChores, TheWellUsedAgainWhilePouringPoursOnceFromTheLastUse) {
    stock(KolodecInteract::kKettleSlot, 1);
    inventory().selectObjectHand(KolodecInteract::kKettleSlot);
    auto& well = component<KolodecInteract>("Kitchen/Well");
    well.Interact();
    sim.advance(0.5);
    well.Interact();
    // It is now 1.1 seconds since the first use but only 0.6 since the second. Silence here shows
    // that the second use restarted the wait, which ends at 1.5; the single sound at 1.6 shows
    // that the first wait was dropped.
    sim.advance(0.6);
    EXPECT_EQ(plays("Kitchen/Well"), 0);
    EXPECT_TRUE(shown("Kitchen/Well/KettleFilling"));
    sim.advance(0.5);
    EXPECT_EQ(plays("Kitchen/Well"), 1);
}

TEST_F(HouseholdChores, PeelingTakesAPotatoAndGivesTheFillingOneAndAHalfSecondsLater) {
    // The potatoes are never selected: the bucket takes them from the stock, not from the hand.
    stock(PotatoInteract::kPotatoSlot, 2);
    auto& bucket = component<PotatoInteract>("Kitchen/Bucket");
    bucket.Interact();
    EXPECT_EQ(state("Kitchen/Bucket"), "chistka");
    EXPECT_EQ(plays("Kitchen/Bucket"), 1);
    EXPECT_EQ(count(PotatoInteract::kPotatoSlot), 1);
    EXPECT_FALSE(bucket.iscan);
    // Peeling while a peel is under way does nothing.
    bucket.Interact();
    EXPECT_EQ(count(PotatoInteract::kPotatoSlot), 1);
    EXPECT_EQ(plays("Kitchen/Bucket"), 1);
    // The potato goes at the start and the filling comes only at the end, so for 1.5 seconds the
    // player has neither. iscan stays false for that time and blocks another peel.
    sim.advance(1.4);
    EXPECT_EQ(count(PotatoInteract::kPeeledSlot), 0);
    sim.advance(0.15);
    EXPECT_TRUE(bucket.iscan);
    EXPECT_EQ(count(PotatoInteract::kPeeledSlot), 1);
    bucket.Interact();
    sim.advance(1.55);
    EXPECT_EQ(count(PotatoInteract::kPotatoSlot), 0);
    EXPECT_EQ(count(PotatoInteract::kPeeledSlot), 2);
}

TEST_F(HouseholdChores, ChoppingUsesTheItemInHandAndDropsALogAtEverySpot) {
    stock(RubkaDrov::kChopSlot, 2);
    inventory().selectObjectHand(RubkaDrov::kChopSlot);
    auto& block = component<RubkaDrov>("Kitchen/Block");
    block.Interact();
    EXPECT_EQ(state("Kitchen/Block"), "rubka");
    EXPECT_FALSE(block.active);
    EXPECT_FALSE(colliderOn("Kitchen/Block"));
    // One item is left, so the hand keeps its slot. The collider stays off until the chop ends,
    // and a use made meanwhile takes nothing.
    EXPECT_EQ(count(RubkaDrov::kChopSlot), 1);
    EXPECT_EQ(inventory().currentIndex, RubkaDrov::kChopSlot);
    block.Interact();
    EXPECT_EQ(count(RubkaDrov::kChopSlot), 1);
    sim.advance(1.05);
    EXPECT_TRUE(block.active);
    EXPECT_TRUE(colliderOn("Kitchen/Block"));
    EXPECT_EQ(logsOnTheGround(), 2);
    // Counting logs does not show where they fell, so one of them must also lie within 0.0001 of
    // the first spot.
    const Vector3 spot = object("Kitchen/Block/LogSpot0").transform().position();
    bool landed = false;
    for (Transform* root : sim.world().rootTransforms())
        if (root->gameObject().name == "Log" && (root->position() - spot).magnitude() < 1e-4f) landed = true;
    EXPECT_TRUE(landed);

    // The last item chopped leaves the hand empty.
    block.Interact();
    EXPECT_EQ(count(RubkaDrov::kChopSlot), 0);
    EXPECT_EQ(inventory().currentIndex, InventoryScript::kNone);
    EXPECT_FALSE(shown("Eye/Hands/Hand0"));
    sim.advance(1.05);
    // Each chop drops two logs and earlier ones stay on the ground, so the second chop makes four.
    EXPECT_EQ(logsOnTheGround(), 4);
}

TEST_F(HouseholdChores, PoisoningWorksOnceAndThenCannotBeSelected) {
    // Two are stocked so that the refusal of the second use cannot come from an empty slot.
    stock(OtravInteract::kPoisonSlot, 2);
    auto& poison = component<OtravInteract>("Kitchen/Poison");
    // The outline is switched on first so that its removal by the poisoning can be seen.
    poison.setOutlined(true);
    poison.Interact();
    EXPECT_EQ(state("Kitchen/Poison"), "otrav");
    EXPECT_TRUE(shown("Kitchen/Poison/Poisoned"));
    EXPECT_FALSE(colliderOn("Kitchen/Poison"));
    EXPECT_FALSE(poison.Outlined());
    EXPECT_EQ(count(OtravInteract::kPoisonSlot), 1);
    poison.Interact();
    EXPECT_EQ(count(OtravInteract::kPoisonSlot), 1);
}

// Each usable object, used with the wrong hand, shows what it wants for three seconds and changes nothing.
struct WrongHand {
    // Object name under "Kitchen/", also used as the test's name suffix, so it must be unique and
    // hold only characters gtest accepts.
    const char* chore;
    // Object name under "Canvas/Hints/".
    const char* hint;
    int slot;     // stocked but not held, where the chore wants it in hand; -1: nothing stocked
};

// WithParamInterface adds the table row to the existing fixture, so these cases keep its helpers
// and its scene.
class ChoreWants : public HouseholdChores, public ::testing::WithParamInterface<WrongHand> {};

TEST_P(ChoreWants, ItsHintForThreeSeconds) {
    const WrongHand& c = GetParam();
    if (c.slot >= 0) stock(c.slot, 1);
    // A copy, not a reference, so it still holds the counts from before the use.
    const std::vector<int> before = inventory().counts;
    component<IRL::Interactive>(std::string("Kitchen/") + c.chore).Interact();
    const std::string hint = std::string("Canvas/Hints/") + c.hint;
    EXPECT_TRUE(shown(hint));
    EXPECT_EQ(inventory().counts, before);
    // The hint is checked 0.1 seconds before its time is up and again 0.05 seconds after.
    sim.advance(Chore::kHintSeconds - 0.1);
    EXPECT_TRUE(shown(hint));
    sim.advance(0.15);
    EXPECT_FALSE(shown(hint));
}

// Well and Block have their item in stock but not in hand, which shows that owning it is not
// enough. The trough lacks both ingredients here, and only its flour hint is checked.
INSTANTIATE_TEST_SUITE_P(Chores, ChoreWants,
                         ::testing::Values(WrongHand{"Trough", "Flour", -1}, WrongHand{"Table", "NoDough", -1},
                                           WrongHand{"Oven", "Oven", -1}, WrongHand{"Well", "Kettle", 5},
                                           WrongHand{"Bucket", "Potato", -1}, WrongHand{"Block", "Axe", 0},
                                           WrongHand{"Poison", "Poison", -1}),
                         [](const auto& info) { return std::string(info.param.chore); });

TEST_F(HouseholdChores, TheRayAndTheUseButtonKneadTheTroughAhead) {
    stock(TestoMes::kFirstIngredientSlot, 1);
    stock(TestoMes::kSecondIngredientSlot, 1);
    // The ray has to find the trough in a step before the use button appears and has something to
    // act on.
    sim.step();
    ASSERT_TRUE(shown("Canvas/Use"));
    EXPECT_TRUE(component<MeshOutline>("Kitchen/Trough").enabled());
    component<Button>("Canvas/Use").Press();
    EXPECT_TRUE(trough().zamesStart);
}

// A chore wired with nothing skips each missing step, warning once about each.
class BareChores : public SceneTest {
protected:
    // The chores are root objects in this scene, so their paths have no "Kitchen/" in front.
    BareChores() : SceneTest("tests/village/fixtures/chores_bare.json", 1) {}
};

TEST_F(BareChores, EveryUseSkipsWhatIsMissingAndWarnsOnce) {
    LogCapture log;
    const std::vector<std::string> chores = {"Trough", "Table", "Oven", "Well", "Bucket", "Block", "Poison"};
    // The second round repeats the same calls, so steps that were already skipped once are reached
    // again before the warnings are counted.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& chore : chores) component<IRL::Interactive>(chore).Interact();
        component<Lepka>("Table").selectFilling(1);
        component<Lepka>("Table").stopLepka();
        component<Pechka>("Oven").givePirog();
        component<trayConnect>("Tray").connectPirog(4);
        // Waiting past the hint time lets the delayed parts of the chores run with their
        // references missing too.
        sim.advance(Chore::kHintSeconds + 0.1);
    }
    EXPECT_TRUE(log.contains("there is no InventoryScript in the scene"));
    EXPECT_TRUE(log.contains("pods1 is not set; that step is skipped"));
    EXPECT_TRUE(log.contains("podskazka is not set"));
    EXPECT_TRUE(log.contains("the tray has 0 places for 4 pies"));
    const size_t warnings = log.count(LogLevel::Warning);
    // After two rounds the warnings must have stopped: this third use may not add even one.
    for (const std::string& chore : chores) component<IRL::Interactive>(chore).Interact();
    component<trayConnect>("Tray").connectPirog(4);
    sim.advance(Chore::kHintSeconds + 0.1);
    EXPECT_EQ(log.count(LogLevel::Warning), warnings);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(BareChores, ADoughKneadedWithoutBarsOrUIStillReachesTheTable) {
    LogCapture log;
    auto& trough = component<TestoMes>("Trough");
    // Set by hand because this scene has no inventory from which the trough could take its
    // ingredients.
    trough.zamesStart = true;
    for (int i = 0; i < TestoMes::kKneads; ++i) {
        trough.Interact();
        // A use within the pause is ignored, so the loop waits it out; otherwise fewer than
        // kKneads uses would count.
        sim.advance(TestoMes::kKneadPause + 0.05);
    }
    EXPECT_TRUE(trough.testoFinish);
    EXPECT_TRUE(component<Lepka>("Table").testoTrue);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace kz::test
