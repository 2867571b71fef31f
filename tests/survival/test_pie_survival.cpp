// The pie survival's run on a small field: taking field pies, throwing them, killing Kuzdra, the spawner
// and the run's end with its record.
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/money_controller.h"
#include "survival/pie/add_pirog_surv.h"
#include "survival/pie/death_surv_manager.h"
#include "survival/pie/hp_snowman.h"
#include "survival/pie/pirog_drop.h"
#include "survival/pie/swan_survival.h"
#include "tests/player/scene_test.h"
#include "village/ai.h"

namespace {

// Shared shortcuts to the run, the spawner, texts and positions. A derived fixture picks the scene
// and the seed, so that random choices repeat from run to run.
class PieTest : public kz::test::SceneTest {
protected:
    PieTest(const char* scene, uint64_t seed) : SceneTest(scene, seed) {}

    deathSurvManager& run() { return component<deathSurvManager>("Run"); }
    swanSurvival& spawner() { return component<swanSurvival>("Spawner"); }
    std::string text(std::string_view path) { return component<kz::Text>(path).text; }
    void place(std::string_view path, kz::Vector3 at) { object(path).transform().setPosition(at); }
};

class PieField : public PieTest {
protected:
    PieField() : PieTest("tests/survival/fixtures/pie_field.json", 3) {}

    int tagged(const char* tag) { return static_cast<int>(sim.world().findGameObjectsWithTag(tag).size()); }
    // A parked pie flies into Kuzdra's trigger and one fixed step passes.
    void hitWith(std::string_view pie) {
        // A fixed point, so this hits while Kuzdra still stands at the origin. Once he has moved,
        // a pie must be placed from his current position, as the chase test does.
        place(pie, {0, 1, 0});
        sim.step(2);
    }
    // Past the 3 s for which a new Kuzdra cannot be hit.
    void armKuzdra() { sim.advance(3.1); }
};

TEST_F(PieField, StandingSixSecondsOnAPieTakesItAndCountsItGoneOnce) {
    swanSurvival& field = spawner();
    field.countP = 5;
    place("Player", {8, 0, 8});
    sim.advance(0.1);
    EXPECT_TRUE(sim.active("Canvas/Ring"));
    // The visit is now 5.6 s old, short of the 6 s needed; the 0.6 s further down brings it to 6.2
    // s.
    sim.advance(5.5);
    EXPECT_NE(sim.find("FieldPie"), nullptr) << "not yet taken after 5.6 s";
    EXPECT_EQ(field.countP, 5) << "the ticks before the pie is taken leave the count alone";
    sim.advance(0.6);
    EXPECT_EQ(sim.find("FieldPie"), nullptr);
    EXPECT_EQ(field.countP, 4);
    EXPECT_EQ(run().pirogCount, 1);
    EXPECT_EQ(text("Canvas/Pies"), "1");
    EXPECT_TRUE(sim.active("Canvas/Controls/Throw"));
    EXPECT_TRUE(sim.active("Player/HandPie"));
    EXPECT_FALSE(sim.active("Canvas/Ring"));
    // Time enough for leftover ticks to show themselves: a chain still running would take countP
    // below 4.
    sim.advance(3.0);
    EXPECT_EQ(field.countP, 4) << "a taken pie never counts again";
}

TEST_F(PieField, LeavingRefillsTheRingAndComingBackRunsOneChain) {
    swanSurvival& field = spawner();
    field.countP = 2;
    place("Player", {8, 0, 8});
    sim.advance(3.0);
    // Three of the six seconds are gone, so the ring should be about half full; 0.6 leaves room
    // for the size of a tick.
    EXPECT_LT(component<kz::Image>("Canvas/Ring/Fill").fillAmount(), 0.6f);
    place("Player", {0, 0, 40});
    sim.advance(0.1);
    EXPECT_FLOAT_EQ(component<kz::Image>("Canvas/Ring/Fill").fillAmount(), 1.0f);
    EXPECT_FALSE(sim.active("Canvas/Ring"));
    // Back on it for a moment, off, and on again: one tick chain, from full, takes it 6 s later.
    place("Player", {8, 0, 8});
    sim.advance(0.2);
    place("Player", {0, 0, 40});
    sim.advance(0.1);
    place("Player", {8, 0, 8});
    // A chain left over from the short visit would be 0.2 + 0.1 + 5.7 = 6.0 s old here and would
    // have taken the pie. The chain begun on the return is 5.7 s old and needs the next 0.5 s.
    sim.advance(5.7);
    EXPECT_NE(sim.find("FieldPie"), nullptr) << "a second chain would have taken it already";
    sim.advance(0.5);
    EXPECT_EQ(sim.find("FieldPie"), nullptr);
    EXPECT_EQ(run().pirogCount, 1);
    EXPECT_EQ(field.countP, 1);
}

TEST_F(PieField, AKuzdraOfThreeHitPointsDiesOnTheThirdPieScoresOneAndPaysFive) {
    // The store is written before start() is called by hand, so that the controller begins from 10
    // and the kill's 5 brings both the store and the coin text to 15.
    sim.store().setInt("money", 10);
    component<MoneyController>("Money").start();
    armKuzdra();
    swanSurvival& field = spawner();
    // Set by hand, since Kuzdra comes with the fixture and not from the spawner; his death must
    // take it from 4 to 3.
    field.count = 4;
    hitWith("Pie1");
    hitWith("Pie2");
    EXPECT_NE(sim.find("Pie1"), nullptr) << "a pie that does not kill stays";
    EXPECT_NE(sim.find("Pie2"), nullptr);
    EXPECT_EQ(field.schet, 0);
    hitWith("Pie3");
    EXPECT_EQ(sim.find("Pie3"), nullptr) << "the killing pie is used up";
    HP_SNOWMAN& kuzdra = component<HP_SNOWMAN>("Kuzdra");
    EXPECT_TRUE(kuzdra.dead);
    EXPECT_EQ(field.schet, 1);
    EXPECT_EQ(run().schet, 1);
    EXPECT_EQ(text("Canvas/Kills"), "1");
    EXPECT_EQ(text("Canvas/Score"), "1") << "the running score follows every kill";
    EXPECT_EQ(field.count, 3);
    EXPECT_EQ(sim.store().getInt("money", 0), 15);
    EXPECT_EQ(text("Canvas/Coins"), "15");
    EXPECT_FALSE(component<kz::BoxCollider>("Kuzdra").enabled());
    EXPECT_FALSE(component<AI>("Kuzdra").enabled()) << "a dead Kuzdra chases no more";
    // The object is destroyed during this wait, so the kuzdra reference must not be used after it
    // and the check goes by name.
    sim.advance(5.1);
    EXPECT_EQ(sim.find("Kuzdra"), nullptr) << "gone 5 s after the death";
}

TEST_F(PieField, AKuzdraKilledInTheChaseStaysWhereHeFell) {
    armKuzdra();
    place("Player", {0, 0, 9});
    kz::Transform& kuzdra = object("Kuzdra").transform();
    const kz::Vector3 from = kuzdra.position();
    sim.advance(1.5);
    // Without this, a Kuzdra who had never moved would pass the final check too.
    ASSERT_GT(kz::Vector3::Distance(kuzdra.position(), from), 0.3f) << "he chases";
    // One hit point left lets a single pie kill him while he is still moving.
    component<HP_SNOWMAN>("Kuzdra").hp = 1;
    place("Pie1", kuzdra.position() + kz::Vector3{0, 1, 0});
    sim.step(2);
    ASSERT_TRUE(component<HP_SNOWMAN>("Kuzdra").dead);
    const kz::Vector3 fell = kuzdra.position();
    sim.advance(1.0);
    EXPECT_LT(kz::Vector3::Distance(kuzdra.position(), fell), 0.05f);
}

TEST_F(PieField, ASecondKillingHitScoresNothing) {
    armKuzdra();
    HP_SNOWMAN& kuzdra = component<HP_SNOWMAN>("Kuzdra");
    kuzdra.hp = 1;
    // Two pies in the same step: both kill, one scores.
    place("Pie1", {0, 1, 0});
    place("Pie2", {0, 1, 0.2f});
    sim.step(2);
    EXPECT_EQ(spawner().schet, 1);
    EXPECT_EQ(run().schet, 1);
    // The store held no money before, so 5 is exactly one reward; a kill paid twice would leave
    // 10.
    EXPECT_EQ(sim.store().getInt("money", 0), 5);
    // And one that comes later, should the collider be on again, finds him scored already.
    component<kz::BoxCollider>("Kuzdra").setEnabled(true);
    // This comes within the 5 s before the body is removed, so there is still a Kuzdra to hit.
    hitWith("Pie3");
    EXPECT_EQ(spawner().schet, 1);
    EXPECT_EQ(sim.store().getInt("money", 0), 5);
}

TEST_F(PieField, ANewKuzdraCannotBeHitForThreeSeconds) {
    sim.advance(2.5);
    hitWith("Pie1");
    EXPECT_EQ(component<HP_SNOWMAN>("Kuzdra").hp, 3);
    // Takes the first pie out of the trigger before the 3 s run out, so that the loss of a hit
    // point further down can come from Pie2 alone.
    place("Pie1", {40, 0, 0});
    sim.advance(0.6);
    hitWith("Pie2");
    EXPECT_EQ(component<HP_SNOWMAN>("Kuzdra").hp, 2);
}

TEST_F(PieField, WithNoPiesTheThrowButtonHidesAndDropDoesNothing) {
    EXPECT_FALSE(sim.active("Canvas/Controls/Throw"));
    EXPECT_FALSE(sim.active("Player/HandPie"));
    PirogDrop& thrower = component<PirogDrop>("Player/ThrowPoint");
    thrower.drop();
    sim.step(2);
    // Parked and thrown pies share this tag, so a throw shows as a rise in the count: 4 at rest,
    // then 5 and 6 after the two throws that had a pie to spend.
    EXPECT_EQ(tagged("kamen"), 4) << "only the parked pies";

    deathSurvManager& hand = run();
    hand.addPirog();
    hand.addPirog();
    thrower.drop();
    sim.step(2);
    EXPECT_EQ(hand.pirogCount, 1);
    EXPECT_TRUE(sim.active("Canvas/Controls/Throw"));
    EXPECT_EQ(tagged("kamen"), 5) << "one pie flies";
    thrower.drop();
    sim.step(2);
    EXPECT_EQ(hand.pirogCount, 0);
    EXPECT_EQ(text("Canvas/Pies"), "0");
    EXPECT_FALSE(sim.active("Canvas/Controls/Throw"));
    EXPECT_FALSE(sim.active("Player/HandPie"));
    thrower.drop();
    sim.step(2);
    EXPECT_EQ(hand.pirogCount, 0);
    EXPECT_EQ(tagged("kamen"), 6);
}

TEST_F(PieField, KuzdrasCatchShowsTheScreamerThenThePanelAndSettlesTheRecordOnce) {
    // The old record of 1 is below the score of 2, so the moment of settling can be seen in the
    // store.
    sim.store().setInt("surv", 1);
    armKuzdra();
    run().schet = 2;
    place("Player", {0.5f, 0, 0});
    sim.step(3);
    EXPECT_TRUE(sim.active("Canvas/Screamer"));
    EXPECT_FALSE(sim.active("Canvas/Controls"));
    EXPECT_FALSE(sim.active("Canvas/DeathPanel"));
    EXPECT_EQ(sim.store().getInt("surv", 0), 1) << "settled when the panel shows";
    sim.advance(1.1);
    EXPECT_FALSE(sim.active("Canvas/Screamer"));
    EXPECT_TRUE(sim.active("Canvas/DeathPanel"));
    EXPECT_EQ(sim.store().getInt("surv", 0), 2);
    EXPECT_EQ(text("Canvas/DeathPanel/Score"), "2");
    EXPECT_EQ(text("Canvas/DeathPanel/Record"), "2");

    // The touch's second call (AI and HP_SNOWMAN both hear it), a later catch, a ghost's end: nothing more.
    run().schet = 7;
    // With the score raised to 7, a second settling would write 7 to the store and the panel; both
    // must keep 2.
    run().caught();
    run().death();
    sim.advance(1.5);
    EXPECT_EQ(sim.store().getInt("surv", 0), 2);
    EXPECT_EQ(text("Canvas/DeathPanel/Score"), "2");
}

TEST_F(PieField, NoThrowAfterTheRunEnds) {
    // The hand holds a pie, so the refused throw below is due to the run's end and not to an empty
    // hand.
    run().addPirog();
    run().caught();
    component<PirogDrop>("Player/ThrowPoint").drop();
    sim.step(2);
    EXPECT_EQ(run().pirogCount, 1);
}

// One row of the record table: what the store holds before the run ends, the run's score, and what
// the store and the panel must hold afterwards.
struct RecordCase {
    int stored;  // -1: nothing stored
    int score;
    int storedAfter;
    int shown;
};

class PieRecord : public PieField, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(PieRecord, IsStoredOnlyWhenBeaten) {
    const RecordCase& c = GetParam();
    if (c.stored >= 0) sim.store().setInt("surv", c.stored);
    run().schet = c.score;
    // Called directly, without the screamer that caught() shows first, so the panel and the record
    // can be checked with no time passing.
    run().death();
    // The default of -1 tells a missing key from a stored 0: in the row with nothing stored and
    // nothing scored, no record may be written, though the panel shows 0.
    EXPECT_EQ(sim.store().getInt("surv", -1), c.storedAfter);
    EXPECT_EQ(run().record, c.shown);
    EXPECT_EQ(text("Canvas/DeathPanel/Score"), std::to_string(c.score));
    EXPECT_EQ(text("Canvas/DeathPanel/Record"), std::to_string(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Scores, PieRecord,
                         ::testing::Values(RecordCase{4, 4, 4, 4},     // equal: left as it is
                                           RecordCase{4, 5, 5, 5},     // beaten
                                           RecordCase{4, 2, 4, 4},     // worse
                                           RecordCase{-1, 0, -1, 0},   // nothing stored, nothing scored
                                           RecordCase{-1, 3, 3, 3}));  // the first record

TEST_F(PieField, TheSpawnerFillsTheFieldAndWantsOneEnemyMoreEveryTenSeconds) {
    swanSurvival& field = spawner();
    // Low targets that one fill can reach. The checks then fall 0.05 s after 5, 10, 15 and 20 s,
    // just past the spawner's passes.
    field.maxCount = 3;
    field.maxCountP = 2;
    sim.advance(5.05);
    EXPECT_EQ(field.count, 3);
    // Which of the two enemy kinds appears may vary, so their sum is compared with the spawner's
    // own count.
    EXPECT_EQ(tagged("kuzdraCopy") + tagged("vareCopy"), 3);
    EXPECT_EQ(field.countP, 2);
    EXPECT_EQ(tagged("fieldPie"), 2);
    for (kz::GameObject* pie : sim.world().findGameObjectsWithTag("fieldPie")) {
        const kz::Vector3 at = pie->transform().position();
        EXPECT_EQ(at.z, -12.0f);
        EXPECT_TRUE(at.x >= -20.0f && at.x < 20.0f) << at.x;
    }
    sim.advance(5.0);
    EXPECT_EQ(field.maxCount, 4);
    EXPECT_EQ(field.count, 3) << "the pass and the rise fall on the same moment; the pass comes first";
    sim.advance(5.0);
    EXPECT_EQ(field.count, 4) << "the next pass brings the new one";
    // These calls change the counters alone and leave the objects in the scene: count drops to 3
    // and countP to 1, and the next pass fills both up again.
    field.enemyGone();
    field.pieTaken();
    sim.advance(5.0);
    EXPECT_EQ(field.count, 4) << "a dead enemy is replaced";
    EXPECT_EQ(field.countP, 2);
    // The two old pies were not removed, so the replacement makes three objects while countP says
    // 2.
    EXPECT_EQ(tagged("fieldPie"), 3);
}

// Loads its world itself instead of using the fixture, so that the log capture exists before the
// scene does.
TEST(PieSpawner, WithoutSpawnPointsSkipsThePassWithOneWarning) {
    kz::LogCapture log;
    kz::SimWorld sim = kz::SimWorld::load("tests/survival/fixtures/pie_no_points.json", 1);
    ASSERT_TRUE(sim.ok()) << sim.errors();
    // Long enough for passes at 5 and 10 s, so a single warning proves that the second pass did
    // not repeat it.
    sim.advance(12.0);
    swanSurvival* field = sim.find("Spawner")->getComponent<swanSurvival>();
    EXPECT_EQ(field->count, 0);
    EXPECT_EQ(field->countP, 0);
    EXPECT_EQ(field->maxCount, 4) << "the target still grows";
    EXPECT_TRUE(sim.world().findGameObjectsWithTag("kuzdraCopy").empty());
    int warnings = 0;
    for (const kz::LogEntry& entry : log.entries())
        warnings += entry.message.find("tagged \"waypoint\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

// The mode's own scene: its templates are wired to the run.
class PieScene : public PieTest {
protected:
    PieScene() : PieTest("assets/scenes/pie_survival.json", 5) {}

    // A pie flying through `at`: a "kamen" ball on a kinematic body.
    void throwAt(kz::Vector3 at) {
        // Built from nothing but a tag, a collider and a body, with no throwing script. Kinematic
        // and without gravity, it stays at the given point until the physics step finds the
        // overlap.
        kz::GameObject& pie = sim.world().createObject("TestPie");
        pie.setTag("kamen");
        pie.addComponent<kz::SphereCollider>()->radius = 0.2f;
        kz::Rigidbody* body = pie.addComponent<kz::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        pie.transform().setPosition(at);
    }
};

TEST_F(PieScene, TheCrowdsVolumesIgnoreOneAnotherButMeetThePlayerAndThePies) {
    EXPECT_TRUE(kz::Physics::GetIgnoreLayerCollision(9, 9));
    EXPECT_FALSE(kz::Physics::GetIgnoreLayerCollision(9, 8)) << "the player's body";
    EXPECT_FALSE(kz::Physics::GetIgnoreLayerCollision(9, 10)) << "a thrown pie";
}

TEST_F(PieScene, APieSendsVareOffForAPointAndHerPostGoesWithHer) {
    swanSurvival& field = spawner();
    kz::GameObject* vare = kz::Instantiate(&object("Templates/Vare"), {15, 0, 0}, kz::Quaternion::identity());
    // A Ref turns false once its object is destroyed, which can be tested afterwards; the plain
    // vare pointer would be left dangling.
    const kz::Ref<kz::GameObject> post(vare);
    field.count = 5;
    sim.advance(3.1);
    kz::Transform* body = vare->transform().find("Body");
    ASSERT_NE(body, nullptr);
    // The body is watched apart from the post, since the test asks for both to be gone.
    const kz::Ref<kz::GameObject> flying(&body->gameObject());
    throwAt(body->position());
    throwAt(body->position() + kz::Vector3{0.1f, 0, 0});
    // Two steps register the hits, and the 1.6 s that follow give her time to leave before the
    // score is read.
    sim.step(2);
    sim.advance(1.6);
    EXPECT_EQ(run().schet, 1) << "two pies at once score once";
    EXPECT_EQ(text("Canvas/Hud/Score/Value"), "1");
    EXPECT_EQ(field.schet, 0) << "only Kuzdra kills count there";
    // From 5 to 4: two pies in the same step may take her off the count once, not twice.
    EXPECT_EQ(field.count, 4);
    sim.step(2);
    EXPECT_FALSE(flying);
    EXPECT_FALSE(post) << "the post goes with its ghost";
}

TEST_F(PieScene, VaresTouchEndsTheRunOnThePanelWithTheRecord) {
    sim.store().setInt("surv", 3);
    run().schet = 4;
    kz::GameObject* vare =
        kz::Instantiate(&object("Templates/Vare"), {0, 0, -30}, kz::Quaternion::identity());
    sim.advance(3.1);
    // Sets the player's origin 1.4 below her body, so that the body meets the player at that
    // height above its origin.
    place("Player", vare->transform().find("Body")->position() - kz::Vector3{0, 1.4f, 0});
    // The wait ends as soon as the screamer shows and fails after 1 s, so the test does not depend
    // on the exact step of the touch.
    EXPECT_TRUE(sim.advanceUntil(1.0, [&] { return sim.active("Canvas/Screamer"); }));
    EXPECT_FALSE(sim.active("Player/Body")) << "the player is taken";
    // Vare's screamer is given 3.1 s before the panel is expected, against 1.1 s for Kuzdra's in
    // the small field.
    sim.advance(3.1);
    EXPECT_TRUE(sim.active("Canvas/DeathPanel"));
    EXPECT_FALSE(sim.active("Canvas/Controls"));
    EXPECT_EQ(sim.store().getInt("surv", 0), 4);
    EXPECT_EQ(text("Canvas/DeathPanel/Record/Value"), "4");
}

}  // namespace
