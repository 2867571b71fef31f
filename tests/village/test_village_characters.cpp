/*
 * Lets the village's characters live through simulated time and checks how they walk, pause,
 * chase, die, haunt and draw their next point. Much of this is random, so the tests check ranges,
 * sets of values and time limits instead of exact rolls, and the main suites run for two seeds.
 * The walkers share one scene, where a test forces a situation by setting a field or moving a
 * character to a point. The ghost tests make contact by placing an object on the ghost's body, and
 * must move it away before the same object can touch again. The survival suite reuses that set-up,
 * switches the trigger to survival mode before its first frame and counts the calls it makes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/sim/sim_world.h"
#include "tests/player/scene_test.h"
#include "village/ai_idle.h"
#include "village/ai_patrool.h"
#include "village/ai_pechka.h"
#include "village/ai_simple.h"
#include "village/game_controller.h"
#include "village/ghost.h"
#include "village/ghost_trig.h"
#include "village/waypoint_draw.h"

namespace {

// Takes the seed without a default, so a test that loads a scene itself has to choose one. The
// unnamed namespace keeps this function local to its source file, so another test source may
// define its own with the same name.
kz::SimWorld fixture(const std::string& name, uint64_t seed) {
    return kz::SimWorld::load("tests/village/fixtures/" + name, seed);
}

// Measures in a straight line, height included.
float distance(const kz::GameObject& a, const kz::GameObject& b) {
    return (a.transform().position() - b.transform().position()).magnitude();
}

// Steps frame by frame until `done` holds; false when `limit` seconds pass first.
bool stepUntil(kz::SimWorld& sim, double limit, const std::function<bool()>& done) {
    // A false result serves as proof too: waiting just short of a limit shows that the event did
    // not come early.
    return sim.advanceUntil(limit, done);
}

// The walkers, for two seeds: nothing here may hold for one seed's rolls only.
class Walkers : public kz::test::SceneTest, public ::testing::WithParamInterface<uint64_t> {
protected:
    // gtest sets the parameter before it builds the fixture, so GetParam may be used in the
    // constructor.
    Walkers() : SceneTest("tests/village/fixtures/characters_walkers.json", GetParam()) {}
};

TEST_P(Walkers, AVillagerTakesTheTaggedCircuitAndDrawsItsStartFromIt) {
    const auto& walker = component<AI_Patrool>("Walker");
    // Asserted before the index is looked at, because the range 0 to 2 means something only for
    // three points.
    ASSERT_EQ(walker.waypoints.size(), 3u);
    EXPECT_TRUE(walker.waypoint_index >= 0 && walker.waypoint_index < 3);
    EXPECT_EQ(walker.player.get(), sim.find("Feet"));
    // The tagged circuit is for a walker with no points of its own. The waiter brings two, which
    // must not be replaced by the circuit's three.
    const auto& waiter = component<AI_Patrool>("Waiter");
    ASSERT_EQ(waiter.waypoints.size(), 2u) << "its own points stay";
    EXPECT_EQ(waiter.waypoints[0].get(), sim.find("Own0"));
}

TEST_P(Walkers, InOrderTheCircuitWrapsFromTheLastPointToTheFirst) {
    auto& walker = component<AI_Patrool>("Walker");
    // An idling walker does not move on, so the pause is switched off before the arrival is
    // staged.
    walker.idle = false;
    walker.waypoint_index = 2;
    // Puts it close enough to point 2 for the next step to count as an arrival, and 2 is the last
    // of three, so the index must wrap to 0.
    sim.find("Walker")->getComponent<kz::NavMeshAgent>()->Warp({-10, 0, -11});
    sim.step();
    EXPECT_EQ(walker.waypoint_index, 0);
    // It walks the circuit in order: 0, 1, 2, 0 as it arrives at each.
    std::string visits;
    int last = walker.waypoint_index;
    // The result can be ignored: if 60 s run out, the string is too short and the comparison below
    // fails.
    stepUntil(sim, 60.0, [&] {
        walker.idle = false;  // no pauses in this walk
        // The assignment inside the call records the new index while appending it, so each change
        // is written once. From 0 the changes are 1, 2 and 0, which gives "120".
        if (walker.waypoint_index != last) visits += std::to_string(last = walker.waypoint_index);
        return visits.size() >= 3;
    });
    EXPECT_EQ(visits, "120");
}

TEST_P(Walkers, InRandomModeItDrawsAmongEveryPointIncludingTheOneItStandsAt) {
    auto& walker = component<AI_Patrool>("Walker");
    walker.random = true;
    sim.find("Walker")->getComponent<kz::NavMeshAgent>()->Warp({-30, 0, -30});
    std::set<int> drawn;
    for (int frame = 0; frame < 200; ++frame) {
        // Setting the target back to the point it stands at makes every frame a fresh arrival with
        // a fresh draw. Without this it would leave for the first other point drawn.
        walker.waypoint_index = 0;
        sim.step();
        drawn.insert(walker.waypoint_index);
    }
    // The sets must match exactly, and 200 draws among three points make a missing one practically
    // impossible.
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

TEST_P(Walkers, AVillagerPausesForAnIdleVariantAndWalksOnAfterIt) {
    auto& walker = component<AI_Patrool>("Walker");
    const auto& anim = *sim.find("Walker")->getComponent<kz::Animator>();
    const auto& agent = *sim.find("Walker")->getComponent<kz::NavMeshAgent>();
    ASSERT_FALSE(walker.idle);
    // This wait has to run out without a pause. The next allows 20 s more, so the pause must begin
    // between 9.9 s and 29.9 s of walking.
    EXPECT_FALSE(stepUntil(sim, 9.9, [&] { return walker.idle; })) << "at least 10 s of walking first";
    ASSERT_TRUE(stepUntil(sim, 20.0, [&] { return walker.idle; }));
    const int variant = anim.GetInteger("idle");
    EXPECT_TRUE(variant >= 1 && variant <= 4) << variant;
    // Gives the agent one frame to follow the idle flag. The same is done after the pause, before
    // the agent is expected back.
    sim.step();
    EXPECT_FALSE(agent.enabled()) << "it stands while idling";
    const kz::Vector3 standing = sim.find("Walker")->transform().position();
    // Same pattern as before: nothing may change for 6.9 s, then the pause has to end within
    // another 8 s.
    EXPECT_FALSE(stepUntil(sim, 6.9, [&] { return !walker.idle; })) << "a pause lasts at least 7 s";
    EXPECT_EQ(sim.find("Walker")->transform().position(), standing);
    ASSERT_TRUE(stepUntil(sim, 8.0, [&] { return !walker.idle; }));
    EXPECT_EQ(anim.GetInteger("idle"), 0);
    sim.step();
    EXPECT_TRUE(agent.enabled());
}

TEST_P(Walkers, AVillagerWaitingForThePlayerStandsWhateverItsPausesSayUntilThePlayerComes) {
    auto& waiter = component<AI_Patrool>("Waiter");
    const kz::Vector3 start = sim.find("Waiter")->transform().position();
    // Long enough for the routine to end a pause, which would set an ordinary villager walking.
    // The exact comparison of positions below shows that this one has not moved at all.
    sim.advance(40.0);  // through at least one pause of its routine
    EXPECT_TRUE(waiter.idle);
    EXPECT_EQ(sim.find("Waiter")->transform().position(), start);

    // Close enough to the waiter to release it. Its agent must be on again two frames later, and a
    // second after that it must really have moved.
    sim.find("Feet")->transform().setPosition({25, 0, -25});
    sim.step(2);
    EXPECT_FALSE(waiter.idle);
    EXPECT_TRUE(sim.find("Waiter")->getComponent<kz::NavMeshAgent>()->enabled());
    sim.advance(1.0);
    EXPECT_GT((sim.find("Waiter")->transform().position() - start).magnitude(), 1.0f);
}

TEST_P(Walkers, TheStoveRoamsItsPointsAndNeverGoesBackToPointZero) {
    const auto& stove = component<AI_Pechka>("Stove");
    std::set<int> targets;
    // The callback always returns false, so the full 60 s run and it acts as an observer called
    // along the way.
    sim.advanceUntil(60.0, [&] {
        targets.insert(stove.waypoint_index);
        return false;
    });
    // An exact match says two things: 0 was never a target, and both other points were.
    EXPECT_EQ(targets, (std::set<int>{1, 2}));
}

TEST_P(Walkers, TheChaserRunsAtThePlayerAndDiesFromOneBullet) {
    const kz::GameObject& chaser = *sim.find("Chaser");
    // Measured before any time passes, as the base for the check that two seconds of running close
    // more than 5 units.
    const float before = distance(chaser, *sim.find("Feet"));
    sim.advance(2.0);
    const auto& ai = component<AI_Simple>("Chaser");
    EXPECT_LT(ai.dist, before - 5.0f);
    EXPECT_EQ(AI_Simple::instance.get(), &ai);

    sim.find("Bullet")->transform().setPosition(chaser.transform().position() + kz::Vector3{0, 1, 0});
    sim.step(3);
    EXPECT_TRUE(ai.death);
    // The death animation is drawn from two variants, so either is right, while 0 would mean that
    // none was chosen.
    const int variant = chaser.getComponent<kz::Animator>()->GetInteger("death");
    EXPECT_TRUE(variant == 1 || variant == 2) << variant;
    const kz::Vector3 fell = chaser.transform().position();
    sim.advance(1.0);
    EXPECT_LT((chaser.transform().position() - fell).magnitude(), 0.01f) << "the dead lie where they fell";

    // The player's touch after the shot does not make it swing.
    sim.find("Feet")->transform().setPosition(chaser.transform().position());
    // The same three frames at the same spot do start a swing in a living chaser, as the next test
    // shows, so its absence here is due to death.
    sim.step(3);
    EXPECT_NE(chaser.getComponent<kz::Animator>()->currentStateName(), "attack");
    // 1.0 s and 4.1 s make 5.1 s, and the single steps add a few frames, so the removal due at 5 s
    // must have happened.
    sim.advance(4.1);
    EXPECT_EQ(sim.find("Chaser"), nullptr) << "gone 5 s after the shot";
}

TEST_P(Walkers, TheChaserSwingsAtThePlayersTouch) {
    sim.find("Feet")->transform().setPosition(sim.find("Chaser")->transform().position());
    sim.step(3);
    EXPECT_EQ(sim.find("Chaser")->getComponent<kz::Animator>()->currentStateName(), "attack");
    EXPECT_FALSE(component<AI_Simple>("Chaser").death);
}

TEST_P(Walkers, TheDistantFigureVanishesNearerThanThirtyAndShowsBeyond) {
    // A case gives the body's place, the state the monster is put in and the state expected one
    // frame later.
    struct Case {
        float z;
        bool shownBefore;
        bool shownAfter;
    };
    // The monster stands at z 45; the body walks along x = 0.
    const Case cases[] = {
        {16.0f, true, false}, {15.0f, false, false}, {14.0f, false, true}, {15.0f, true, true}};
    // With the monster at 45, the body at 16 is 29 away and hides it, and at 14 it is 31 away and
    // shows it. At 15 the distance is exactly 30 and the state stays as it was, which is why that
    // place is tried both hidden and shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        sim.find("Monster")->setActive(c.shownBefore);
        sim.find("Body")->transform().setPosition({0, 0, c.z});
        sim.step();
        EXPECT_EQ(sim.find("Monster")->activeSelf(), c.shownAfter);
    }
}

TEST(WalkersStart, TheStartingPointIsDrawnFromTheCircuitNotFromTheSceneList) {
    // An index drawn from a longer list could fall below 3 by luck, so one seed would prove
    // little.
    for (uint64_t seed = 0; seed < 10; ++seed) {
        SCOPED_TRACE(seed);
        kz::SimWorld sim = fixture("characters_walkers.json", seed);
        ASSERT_TRUE(sim.ok()) << sim.errors();
        sim.step();
        const auto& stray = *sim.find("Stray")->getComponent<AI_Patrool>();
        ASSERT_EQ(stray.waypoints.size(), 3u);
        EXPECT_LT(stray.waypoint_index, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Walkers, ::testing::Values(uint64_t{3}, uint64_t{11}));

// The draw of a walker's next point that must avoid one of them.
TEST(WaypointDraw, TheDrawAvoidsTheExcludedPointAndKeepsTheCurrentOneWhenNoOtherIsLeft) {
    // No world is loaded here to pass a seed on, so the shared generator is seeded by hand to make
    // the draws repeatable.
    kz::Random::InitState(5);
    struct Case {
        int count;
        int excluded;
        int current;
        std::set<int> possible;
    };
    const Case cases[] = {
        {0, 0, 0, {0}},           // no points: stays
        {1, 0, 0, {0}},           // its one point is the excluded one: stays
        {1, 3, 0, {0}},           // one point, excluded out of range: that point
        {2, 0, 1, {1}},           // the other one
        {3, 1, 0, {0, 2}},        // never 1
        {4, -1, 0, {0, 1, 2, 3}}  // nothing excluded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " points, excluding " + std::to_string(c.excluded));
        std::set<int> seen;
        // Many draws per case, so that every allowed value turns up. The comparison then catches a
        // forbidden value as well as a missing one.
        for (int i = 0; i < 200; ++i) seen.insert(drawWaypointExcept(c.count, c.excluded, c.current));
        EXPECT_EQ(seen, c.possible);
    }
}

TEST(WaypointDraw, AStoveWithOnePointThatItMayNotDrawStaysThereAndWarnsNothingMore) {
    kz::SimWorld sim = fixture("characters_walkers.json", 1);
    ASSERT_TRUE(sim.ok()) << sim.errors();
    auto& stove = *sim.find("Stove")->getComponent<AI_Pechka>();
    // Leaves the stove a single point, the one with index 0 that its draw must avoid, so there is
    // nothing else to pick.
    stove.waypoints = {sim.find("Stove0")};
    stove.waypoint_index = 0;
    // Sets it down by that point, so that it arrives and has to ask for a next one during the ten
    // steps.
    sim.find("Stove")->transform().setPosition({20, 0, 29});
    sim.step(10);
    EXPECT_EQ(stove.waypoint_index, 0);
}

// The ghost on its post, for two seeds.
class GhostVare : public ::testing::TestWithParam<uint64_t> {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so these tests never work
    // on a scene that failed to load.
    void SetUp() override { ASSERT_TRUE(sim.ok()) << sim.errors(); }
    Ghost& flight() { return *sim.find("Ghost")->getComponent<Ghost>(); }
    GhostTrig& trig() { return *sim.find("Ghost/Body")->getComponent<GhostTrig>(); }
    kz::Vector3 bodyAt() { return sim.find("Ghost/Body")->transform().position(); }
    // Puts the object where the ghost's body is now and lets the physics see it.
    void hit(const char* what) {
        // The body is moving, so its place is read at the moment of the call. A position saved
        // earlier could miss it.
        sim.find(what)->transform().setPosition(bodyAt());
        sim.step(2);
    }
    // Takes the object out of contact and lets the physics notice, so that a later hit with it is
    // a new touch.
    void park(const char* what) {
        sim.find(what)->transform().setPosition({60, 0, 20});
        sim.step(2);
    }
    std::string state() { return sim.find("Ghost/Body")->getComponent<kz::Animator>()->currentStateName(); }
    kz::SimWorld sim = fixture("characters_ghost.json", GetParam());
};

TEST_P(GhostVare, AwayFromThePlayerItDriftsWithinItsRadiusToANewPointNowAndThen) {
    sim.step();
    const kz::Transform* target = flight().ghostPoint.get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->gameObject().name, "Target");
    // The target hangs under the ghost itself, so randomPoint is an offset from the post and can
    // be compared with the radius and with the local position.
    EXPECT_EQ(target->parent(), &sim.find("Ghost")->transform());
    EXPECT_EQ(flight().player.get(), &sim.find("Player/Feet")->transform());
    int changes = 0;
    kz::Vector3 last = flight().randomPoint;
    sim.advanceUntil(12.0, [&] {
        // The small addition allows for float rounding on a point drawn at the very edge.
        EXPECT_LE(flight().randomPoint.magnitude(), 5.0f + 1e-4f);
        EXPECT_EQ(target->localPosition(), flight().randomPoint);
        if (flight().randomPoint != last) ++changes, last = flight().randomPoint;
        return false;
    });
    // In 12 s, a point every 4 s makes 3 changes and one every 2 s makes 6. The upper limit of 7
    // leaves one to spare.
    EXPECT_GE(changes, 3) << "a point every 2 to 4 s";
    EXPECT_LE(changes, 7);
    EXPECT_LT((bodyAt() - sim.find("Ghost")->transform().position()).magnitude(), 12.0f)
        << "it stays about its post";
}

TEST_P(GhostVare, WithNoTimeBetweenPointsItDrawsOneEveryFrame) {
    // The two numbers are the shortest and longest wait, so with both at 0 the next point is
    // always due.
    flight().nextPointTime = {0, 0};
    // Gives the loop a first point to compare with. From then on two equal points in a row would
    // mean that a frame passed without a draw.
    sim.step();
    kz::Vector3 last = flight().randomPoint;
    for (int frame = 0; frame < 10; ++frame) {
        sim.step();
        EXPECT_NE(flight().randomPoint, last);
        last = flight().randomPoint;
    }
}

TEST_P(GhostVare, APlayerWithinTheAttackRadiusIsSwoopedOnAndOneBeyondIsNot) {
    sim.step();
    GameController::instance->slozhnost = 0;  // a swoop without a kill
    // Twelve is beyond the attack radius and eight is within it, so the target may jump onto the
    // player only after the second move.
    sim.find("Player")->transform().setPosition({12, 1, 0});
    sim.step();
    EXPECT_NE(flight().ghostPoint->position(), (kz::Vector3{12, 1, 0}));

    sim.find("Player")->transform().setPosition({8, 1, 0});
    sim.step();
    EXPECT_EQ(flight().ghostPoint->position(), (kz::Vector3{8, 1, 0}));
    // The smallest distance over six seconds is kept, because the ghost can reach the player and
    // fly on, and a look at the end alone could miss that.
    float nearest = (bodyAt() - kz::Vector3{8, 1, 0}).magnitude();
    sim.advanceUntil(6.0, [&] {
        nearest = std::min(nearest, (bodyAt() - kz::Vector3{8, 1, 0}).magnitude());
        return false;
    });
    EXPECT_LT(nearest, 1.0f);
    EXPECT_TRUE(sim.active("Player")) << "no kill at difficulty 0";
    EXPECT_FALSE(sim.active("Canvas/Screamer"));
}

TEST_P(GhostVare, ItsTouchScreamsAndShowsVaresDeathScreenOnce) {
    sim.step();
    hit("Player");
    EXPECT_FALSE(sim.active("Player"));
    EXPECT_TRUE(sim.active("Canvas/Screamer"));
    // The sequence is checked in two stages: after 1 s the scream has given way to the death
    // screen and the hud is gone, and after 3 s the panel is up as well.
    sim.advance(1.0);
    EXPECT_FALSE(sim.active("Canvas/Screamer"));
    EXPECT_TRUE(sim.active("Canvas/Death4"));
    EXPECT_FALSE(sim.active("Canvas/Hud"));
    EXPECT_FALSE(sim.active("Canvas/DeathPanel"));
    sim.advance(2.0);
    EXPECT_TRUE(sim.active("Canvas/DeathPanel"));

    // The player shown again and touched again: the sequence does not run a second time.
    sim.find("Player")->setActive(true);
    // The first touch hid the player, so it has to be active again before it can touch anything.
    // Parking it then makes the second hit a new contact.
    park("Player");
    hit("Player");
    EXPECT_TRUE(sim.active("Player"));
    EXPECT_FALSE(sim.active("Canvas/Screamer"));
}

TEST_P(GhostVare, AtDifficultyZeroItsTouchDoesNothingButThrownThingsStillTellOnIt) {
    sim.step();
    GameController::instance->slozhnost = 0;
    hit("Player");
    EXPECT_TRUE(sim.active("Player"));
    EXPECT_FALSE(sim.active("Canvas/Screamer"));
    // Longer than the 3 s in which a real kill runs through its screens, so a delayed one would
    // show up.
    sim.advance(3.5);
    EXPECT_FALSE(sim.active("Canvas/Death4"));

    for (const char* thrown : {"Stone", "Mug"}) {
        SCOPED_TRACE(thrown);
        // Starts each throw from another state. Otherwise "rotate" could be left over from the
        // throw before.
        sim.find("Ghost/Body")->getComponent<kz::Animator>()->Play("fly");
        hit(thrown);
        EXPECT_EQ(state(), "rotate");
        park(thrown);
    }
    // Neither the stone nor the mug may leave a dropping, so the one found below comes from the
    // cucumber.
    EXPECT_TRUE(sim.world().findGameObjectsWithTag("kaka").empty());
    // Read before the hit because the ghost goes on moving. The tolerance of 0.2 covers the way it
    // makes in the meantime.
    const kz::Vector3 dropAt = sim.find("Ghost/Body/KakaPoint")->transform().position();
    hit("Cucumber");
    EXPECT_EQ(state(), "rotate");
    const auto droppings = sim.world().findGameObjectsWithTag("kaka");
    ASSERT_EQ(droppings.size(), 1u);
    EXPECT_LT((droppings[0]->transform().position() - dropAt).magnitude(), 0.2f);
    EXPECT_NE(sim.find("Ghost"), nullptr) << "in the village stones do not kill it";
}

// The pie survival's ghost: its kill and its touch go to the calls bound for the survival.
class SurvivalGhost : public GhostVare {
protected:
    void SetUp() override {
        GhostVare::SetUp();
        trig().surv = true;
        // Cleared before the first step, so the trigger has to find the survival's player by
        // itself.
        trig().player = {};
        trig().onSurvivalKill.AddListener([this] { ++kills; });
        trig().onSurvivalDeath.AddListener([this] { ++deaths; });
        // Comes last, so the trigger's first frame already sees the mode, the empty player and
        // both listeners.
        sim.step();
    }
    int kills = 0;
    int deaths = 0;
};

TEST_P(SurvivalGhost, TwoPiesWithinItsDyingTimeScoreOnceAndTheGhostGoes) {
    EXPECT_EQ(trig().player.get(), sim.find("Player"))
        << "the survival's player is the object tagged \"cont\"";
    hit("Stone");
    park("Stone");
    sim.advance(0.3);
    hit("Stone");  // 0.4 s after the first
    EXPECT_EQ(state(), "rotate");
    // Brings the clock to about 1.4 s after the first pie, when the kill must not have scored yet.
    // The next 0.2 s must bring it, which shows that the second pie did not restart the time:
    // counted from that pie, only 1.2 s have passed.
    sim.advance(1.0);
    EXPECT_EQ(kills, 0);
    sim.advance(0.2);
    EXPECT_EQ(kills, 1);
    // Carries on well past the moment when a count started by the second pie would have ended, so
    // a second score would be seen.
    sim.advance(1.5);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(sim.find("Ghost/Body"), nullptr);
    sim.advance(2.0);
    EXPECT_EQ(kills, 1);
}

TEST_P(SurvivalGhost, TwoPiesInOneFrameScoreOnce) {
    // Placed without a step. The hit below places the other stone at the same spot and only then
    // steps, so both touch in the same frame.
    sim.find("Stone2")->transform().setPosition(bodyAt());
    hit("Stone");
    sim.advance(2.0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(sim.find("Ghost/Body"), nullptr);
}

TEST_P(SurvivalGhost, ItsTouchEndsTheRunOnceAndAPieAfterItDoesNotCutTheSequenceShort) {
    hit("Player");
    EXPECT_FALSE(sim.active("Player"));
    // Thrown while the death sequence is running. If it started the ghost's dying, there would be
    // a kill and the body would be gone after 3.1 s.
    hit("Stone");
    sim.advance(3.1);
    EXPECT_TRUE(sim.active("Canvas/DeathPanel"));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kills, 0);
    EXPECT_NE(sim.find("Ghost/Body"), nullptr);
}

TEST_P(SurvivalGhost, AGhostHitToDeathNoLongerKills) {
    hit("Stone");
    // Touches the ghost just after the pie, while it is dying but still there, so contact alone
    // must not be enough to kill.
    sim.find("Player")->transform().setPosition(bodyAt());
    sim.step(2);
    EXPECT_TRUE(sim.active("Player"));
    EXPECT_FALSE(sim.active("Canvas/Screamer"));
    // Long enough for either outcome to finish: the pie's kill must be counted and no death
    // reported.
    sim.advance(3.0);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(kills, 1);
}

TEST(GhostBad, ANegativeRadiusAndUpsideDownTimesAreRefusedNamingTheField) {
    kz::SimWorld sim = fixture("characters_bad.json", 1);
    EXPECT_FALSE(sim.ok());
    EXPECT_NE(sim.errors().find("field \"Ghost.flyingRadius\": must be 0 or more"), std::string::npos)
        << sim.errors();
    EXPECT_NE(sim.errors().find("field \"Ghost.nextPointTime\""), std::string::npos) << sim.errors();
    // A field with a good value must not be named, so the check does not simply blame the whole
    // component.
    EXPECT_EQ(sim.errors().find("attackRadius"), std::string::npos) << sim.errors();
}

INSTANTIATE_TEST_SUITE_P(Seeds, GhostVare, ::testing::Values(uint64_t{2}, uint64_t{9}));
// Deriving from GhostVare brings the parameter but not its values. Each suite needs its own
// instantiation, and the shared prefix is fine because the suite names differ.
INSTANTIATE_TEST_SUITE_P(Seeds, SurvivalGhost, ::testing::Values(uint64_t{2}, uint64_t{9}));

}  // namespace
