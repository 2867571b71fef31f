#include <gtest/gtest.h>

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
#include "village/ai_idle.h"
#include "village/ai_patrool.h"
#include "village/ai_pechka.h"
#include "village/ai_simple.h"
#include "village/ghost.h"
#include "village/waypoint_draw.h"

namespace {

kz::SimWorld fixture(const std::string& name, uint64_t seed) {
    return kz::SimWorld::load("tests/village/fixtures/" + name, seed);
}

float distance(const kz::GameObject& a, const kz::GameObject& b) {
    return (a.transform().position() - b.transform().position()).magnitude();
}

// Steps frame by frame until `done` holds; false when `limit` seconds pass first.
bool stepUntil(kz::SimWorld& w, double limit, const std::function<bool()>& done) {
    return w.advanceUntil(limit, done);
}

// The walkers, for two seeds: nothing here may hold for one seed's rolls only.
class Walkers : public ::testing::TestWithParam<uint64_t> {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.ok()) << w.errors();
        w.step();
    }
    template <class T>
    T& on(const char* path) {
        return *w.find(path)->getComponent<T>();
    }
    kz::SimWorld w = fixture("characters_walkers.json", GetParam());
};

TEST_P(Walkers, AVillagerTakesTheTaggedCircuitAndDrawsItsStartFromIt) {
    const auto& walker = on<AI_Patrool>("Walker");
    ASSERT_EQ(walker.waypoints.size(), 3u);
    EXPECT_TRUE(walker.waypoint_index >= 0 && walker.waypoint_index < 3);
    EXPECT_EQ(walker.player.get(), w.find("Feet"));
    const auto& waiter = on<AI_Patrool>("Waiter");
    ASSERT_EQ(waiter.waypoints.size(), 2u) << "its own points stay";
    EXPECT_EQ(waiter.waypoints[0].get(), w.find("Own0"));
}

TEST_P(Walkers, InOrderTheCircuitWrapsFromTheLastPointToTheFirst) {
    auto& walker = on<AI_Patrool>("Walker");
    walker.idle = false;
    walker.waypoint_index = 2;
    w.find("Walker")->getComponent<kz::NavMeshAgent>()->Warp({-10, 0, -11});
    w.step();
    EXPECT_EQ(walker.waypoint_index, 0);
    // It walks the circuit in order: 0, 1, 2, 0 as it arrives at each.
    std::string visits;
    int last = walker.waypoint_index;
    stepUntil(w, 60.0, [&] {
        walker.idle = false;  // no pauses in this walk
        if (walker.waypoint_index != last) visits += std::to_string(last = walker.waypoint_index);
        return visits.size() >= 3;
    });
    EXPECT_EQ(visits, "120");
}

TEST_P(Walkers, InRandomModeItDrawsAmongEveryPointIncludingTheOneItStandsAt) {
    auto& walker = on<AI_Patrool>("Walker");
    walker.random = true;
    w.find("Walker")->getComponent<kz::NavMeshAgent>()->Warp({-30, 0, -30});
    std::set<int> drawn;
    for (int frame = 0; frame < 200; ++frame) {
        walker.waypoint_index = 0;
        w.step();
        drawn.insert(walker.waypoint_index);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

TEST_P(Walkers, AVillagerPausesForAnIdleVariantAndWalksOnAfterIt) {
    auto& walker = on<AI_Patrool>("Walker");
    const auto& anim = *w.find("Walker")->getComponent<kz::Animator>();
    const auto& agent = *w.find("Walker")->getComponent<kz::NavMeshAgent>();
    ASSERT_FALSE(walker.idle);
    EXPECT_FALSE(stepUntil(w, 9.9, [&] { return walker.idle; })) << "at least 10 s of walking first";
    ASSERT_TRUE(stepUntil(w, 20.0, [&] { return walker.idle; }));
    const int variant = anim.GetInteger("idle");
    EXPECT_TRUE(variant >= 1 && variant <= 4) << variant;
    w.step();
    EXPECT_FALSE(agent.enabled()) << "it stands while idling";
    const kz::Vector3 standing = w.find("Walker")->transform().position();
    EXPECT_FALSE(stepUntil(w, 6.9, [&] { return !walker.idle; })) << "a pause lasts at least 7 s";
    EXPECT_EQ(w.find("Walker")->transform().position(), standing);
    ASSERT_TRUE(stepUntil(w, 8.0, [&] { return !walker.idle; }));
    EXPECT_EQ(anim.GetInteger("idle"), 0);
    w.step();
    EXPECT_TRUE(agent.enabled());
}

TEST_P(Walkers, AVillagerWaitingForThePlayerStandsWhateverItsPausesSayUntilThePlayerComes) {
    auto& waiter = on<AI_Patrool>("Waiter");
    const kz::Vector3 start = w.find("Waiter")->transform().position();
    w.advance(40.0);  // through at least one pause of its routine
    EXPECT_TRUE(waiter.idle);
    EXPECT_EQ(w.find("Waiter")->transform().position(), start);

    w.find("Feet")->transform().setPosition({25, 0, -25});
    w.step(2);
    EXPECT_FALSE(waiter.idle);
    EXPECT_TRUE(w.find("Waiter")->getComponent<kz::NavMeshAgent>()->enabled());
    w.advance(1.0);
    EXPECT_GT((w.find("Waiter")->transform().position() - start).magnitude(), 1.0f);
}

TEST_P(Walkers, TheStoveRoamsItsPointsAndNeverGoesBackToPointZero) {
    const auto& stove = on<AI_Pechka>("Stove");
    std::set<int> targets;
    w.advanceUntil(60.0, [&] {
        targets.insert(stove.waypoint_index);
        return false;
    });
    EXPECT_EQ(targets, (std::set<int>{1, 2}));
}

TEST_P(Walkers, TheChaserRunsAtThePlayerAndDiesFromOneBullet) {
    const kz::GameObject& chaser = *w.find("Chaser");
    const float before = distance(chaser, *w.find("Feet"));
    w.advance(2.0);
    const auto& ai = on<AI_Simple>("Chaser");
    EXPECT_LT(ai.dist, before - 5.0f);
    EXPECT_EQ(AI_Simple::instance.get(), &ai);

    w.find("Bullet")->transform().setPosition(chaser.transform().position() + kz::Vector3{0, 1, 0});
    w.step(3);
    EXPECT_TRUE(ai.death);
    const int variant = chaser.getComponent<kz::Animator>()->GetInteger("death");
    EXPECT_TRUE(variant == 1 || variant == 2) << variant;
    const kz::Vector3 fell = chaser.transform().position();
    w.advance(1.0);
    EXPECT_LT((chaser.transform().position() - fell).magnitude(), 0.01f) << "the dead lie where they fell";

    // The player's touch after the shot does not make it swing.
    w.find("Feet")->transform().setPosition(chaser.transform().position());
    w.step(3);
    EXPECT_NE(chaser.getComponent<kz::Animator>()->currentStateName(), "attack");
    w.advance(4.1);
    EXPECT_EQ(w.find("Chaser"), nullptr) << "gone 5 s after the shot";
}

TEST_P(Walkers, TheChaserSwingsAtThePlayersTouch) {
    w.find("Feet")->transform().setPosition(w.find("Chaser")->transform().position());
    w.step(3);
    EXPECT_EQ(w.find("Chaser")->getComponent<kz::Animator>()->currentStateName(), "attack");
    EXPECT_FALSE(on<AI_Simple>("Chaser").death);
}

TEST_P(Walkers, TheDistantFigureVanishesNearerThanThirtyAndShowsBeyond) {
    struct Case {
        float z;
        bool shownBefore;
        bool shownAfter;
    };
    // The monster stands at z 45; the body walks along x = 0.
    const Case cases[] = {{16.0f, true, false}, {15.0f, false, false}, {14.0f, false, true}, {15.0f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        w.find("Monster")->setActive(c.shownBefore);
        w.find("Body")->transform().setPosition({0, 0, c.z});
        w.step();
        EXPECT_EQ(w.find("Monster")->activeSelf(), c.shownAfter);
    }
}

TEST(WalkersStart, TheStartingPointIsDrawnFromTheCircuitNotFromTheSceneList) {
    for (uint64_t seed = 0; seed < 10; ++seed) {
        SCOPED_TRACE(seed);
        kz::SimWorld w = fixture("characters_walkers.json", seed);
        ASSERT_TRUE(w.ok()) << w.errors();
        w.step();
        const auto& stray = *w.find("Stray")->getComponent<AI_Patrool>();
        ASSERT_EQ(stray.waypoints.size(), 3u);
        EXPECT_LT(stray.waypoint_index, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Walkers, ::testing::Values(uint64_t{3}, uint64_t{11}));

// The draw of a walker's next point that must avoid one of them.
TEST(WaypointDraw, TheDrawAvoidsTheExcludedPointAndKeepsTheCurrentOneWhenNoOtherIsLeft) {
    kz::Random::InitState(5);
    struct Case {
        int count;
        int excluded;
        int current;
        std::set<int> possible;
    };
    const Case cases[] = {
        {0, 0, 0, {0}},          // no points: stays
        {1, 0, 0, {0}},          // its one point is the excluded one: stays
        {1, 3, 0, {0}},          // one point, excluded out of range: that point
        {2, 0, 1, {1}},          // the other one
        {3, 1, 0, {0, 2}},       // never 1
        {4, -1, 0, {0, 1, 2, 3}} // nothing excluded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " points, excluding " + std::to_string(c.excluded));
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) seen.insert(drawWaypointExcept(c.count, c.excluded, c.current));
        EXPECT_EQ(seen, c.possible);
    }
}

TEST(WaypointDraw, AStoveWithOnePointThatItMayNotDrawStaysThereAndWarnsNothingMore) {
    kz::SimWorld w = fixture("characters_walkers.json", 1);
    ASSERT_TRUE(w.ok()) << w.errors();
    auto& stove = *w.find("Stove")->getComponent<AI_Pechka>();
    stove.waypoints = {w.find("Stove0")};
    stove.waypoint_index = 0;
    w.find("Stove")->transform().setPosition({20, 0, 29});
    w.step(10);
    EXPECT_EQ(stove.waypoint_index, 0);
}

}  // namespace
