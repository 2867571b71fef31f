/*
 * Runs the village's pursuers through simulated scenes and checks when they chase, when they may
 * catch the player, how thrown objects knock them down and how they patrol. PursuerScene loads a
 * world and its begin() brings it to a chosen level and bar fill. A test then moves objects or
 * sets flags, advances simulated time and reads back the pursuer, the bar, the sounds and the
 * death screens. Fields that matter at the start of the scene are changed before begin(). The
 * survival tests use a scene without a GameController and start it themselves once the store is
 * filled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/player/scene_test.h"
#include "village/ai.h"
#include "village/dovozu_voice.h"
#include "village/game_controller.h"
#include "village/kakaxa_spawn.h"
#include "village/random_death.h"
#include "village/random_voice_lizard.h"

namespace {

// Kuzdra's fixture at a chosen level, with the bar set and held where the test puts it.
struct PursuerScene {
    kz::SimWorld sim = kz::SimWorld::load("tests/village/fixtures/core_pursuers.json", 11);

    // The level is stored before the first step, so the scripts find it from their first frame on.
    // The fill is set between questStarted and questEnded because a running quest holds the bar,
    // and the second in between lets the controller take it in. The function returns void because
    // ASSERT_TRUE needs that.
    void begin(std::optional<int> level = std::nullopt, float fill = 0.0f) {
        ASSERT_TRUE(sim.ok()) << sim.errors();
        if (level) sim.store().setInt("sl", *level);
        sim.step();
        gc().questStarted();
        bar().setFillAmount(fill);
        sim.advance(1.0);  // one tick reads the bar
        gc().questEnded();
        gc().x = 0.0f;  // the bar stays where the test put it
    }
    kz::GameObject& object(std::string_view path) { return kz::test::objectAt(sim, path); }
    template <class T>
    T& component(std::string_view path) {
        return kz::test::componentAt<T>(sim, path);
    }
    GameController& gc() { return component<GameController>("Controller"); }
    kz::Image& bar() { return component<kz::Image>("Canvas/Bar"); }
    AI& kuzdra() { return component<AI>("Kuzdra"); }
    kz::NavMeshAgent& agent() { return component<kz::NavMeshAgent>("Kuzdra"); }
    void put(const char* path, kz::Vector3 at) { object(path).transform().setPosition(at); }
    // The player stands `distance` east of Kuzdra.
    void playerNear(float distance) {
        put("Player", kuzdra().transform().position() + kz::Vector3(distance, 0, 0));
    }
    void playerAway() { put("Player", {0, 0, 60}); }
    // A thrower's object flies into Kuzdra and back out.
    void hit(const char* path) {
        // Home is read before the object moves, or there would be nothing to return to. The steps
        // after each move let the contact begin and end, so a later hit is a new entry and not one
        // long overlap.
        const kz::Vector3 home = object(path).transform().position();
        put(path, kuzdra().transform().position() + kz::Vector3(0, 1, 0));
        sim.step(2);
        put(path, home);
        sim.step(2);
    }
    // One character per screen, in the order of their numbers: with only Death1 shown the result
    // is "01000000". This lets a test tell which screen came up, not just that one did.
    std::string shownScreens() {
        std::string out;
        for (int i = 0; i < 8; ++i) out += sim.active("Canvas/Death" + std::to_string(i)) ? '1' : '0';
        return out;
    }
    bool anyScreen() { return shownScreens() != "00000000"; }
};

// Tests reach the helpers unqualified through the protected base. Those that need a fresh world
// for each case build their own PursuerScene and leave the inherited one unstarted.
class Pursuer : public ::testing::Test, protected PursuerScene {};

// Two addScore calls give 2 against a stored 1, so the catch has to replace the stored value. The
// fill of 0.4 is above the 0.3 from which the village counts as aggressive.
TEST_F(Pursuer, ChasesAReachablePlayerAndItsTouchShowsKuzdrasScreen) {
    begin(2, 0.4f);
    gc().addScore();
    gc().addScore();
    sim.store().setInt("score", 1);
    ASSERT_TRUE(gc().isAgressive);
    playerNear(8.0f);
    sim.advance(1.2);  // the first path check
    EXPECT_FALSE(kuzdra().patrool);
    EXPECT_TRUE(sim.advanceUntil(5.0, [&] { return anyScreen(); })) << "caught";
    const std::string shown = shownScreens();
    // Exactly one of the first three screens must show, whichever it is.
    EXPECT_EQ(std::count(shown.begin(), shown.begin() + 3, '1'), 1) << shown;
    EXPECT_EQ(shown.substr(3), "00000");
    EXPECT_EQ(sim.store().getInt("score", 0), 2) << "the better score is stored";
    EXPECT_EQ(component<kz::Text>("Canvas/Score").text, "2");
}

TEST_F(Pursuer, HoldsBackWheneverTheVillageSaysSo) {
    // Except for the calm bar at 0.29, each case leaves the village aggressive, so the level or
    // the flag alone must hold the pursuer back.
    struct Case {
        const char* name;
        std::optional<int> level;
        float fill;
        std::function<void(GameController&)> set;
    };
    const Case cases[] = {
        {"level 0", 0, 1.0f, [](GameController&) {}},
        {"calm bar", 2, 0.29f, [](GameController&) {}},
        {"trigger's quest", 2, 0.4f, [](GameController& c) { c.questProcess = true; }},
        {"board's quest", 2, 0.4f, [](GameController& c) { c.questStarted(); }},
        {"pumped", 4, 1.0f, [](GameController& c) { c.nakachan = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PursuerScene t;
        t.begin(c.level, c.fill);
        // Applied after begin(), whose closing questEnded would otherwise end the quest that a
        // case has just started.
        c.set(t.gc());
        EXPECT_EQ(t.gc().isAgressive, c.fill >= 0.3f);
        t.playerNear(8.0f);
        t.sim.advance(3.0);
        EXPECT_TRUE(t.kuzdra().patrool) << "no chase";
        t.playerNear(0.5f);
        t.sim.step(3);
        EXPECT_FALSE(t.anyScreen()) << "no kill";
    }
}

// The sight bonus is added once, when a pursuer starts: Vare, woken under a high bar, has 5 + 200
// = 205, while Kuzdra started with a bonus of 0 and stays at 15. The speed, in contrast, follows
// the bar during play.
TEST_F(Pursuer, FasterAndFartherSightedAsTheBarRises) {
    begin(2, 0.9f);
    sim.advance(1.0);
    EXPECT_FLOAT_EQ(agent().speed, 6.0f) << "4 x 1.5";
    object("Vare").setActive(true);
    sim.step();
    EXPECT_FLOAT_EQ(component<AI>("Vare").distance_patrol, 205.0f) << "a late pursuer sees 200 farther";
    EXPECT_FLOAT_EQ(kuzdra().distance_patrol, 15.0f) << "the first one saw the bonus of the first frame, 0";
}

// A knockdown adds 0.2 to the bar, here 0.5 to 0.7, and switches off the collider of the stone
// that caused it.
TEST_F(Pursuer, AStoneKnocksItDownForFourSecondsAndRaisesTheBar) {
    begin(2, 0.5f);
    const kz::AudioSource& cry = component<kz::AudioSource>("Kuzdra/Voice");
    hit("Stone");
    EXPECT_TRUE(kuzdra().isLay);
    EXPECT_TRUE(kuzdra().kick);
    EXPECT_EQ(kuzdra().x, 1);
    EXPECT_TRUE(agent().isStopped());
    EXPECT_NEAR(bar().fillAmount(), 0.7f, 1e-5f);
    EXPECT_FALSE(component<kz::BoxCollider>("Stone").enabled()) << "one stone knocks down once";
    EXPECT_EQ(cry.playCount(), 1);
    EXPECT_EQ(cry.clip.name(), "hit");
    EXPECT_TRUE(component<DovozuVoice>("Dovozu").start) << "Dovozu is asked to comment";
    EXPECT_EQ(component<kz::Animator>("Kuzdra").currentStateName(), "kick");

    playerNear(0.5f);
    sim.step(3);
    EXPECT_FALSE(anyScreen()) << "a pursuer lying down cannot kill";
    // The village is aggressive at 0.7, so a player left at half a unit could be caught as soon as
    // the pursuer rises.
    playerAway();

    // The two waits bracket the four seconds: still down after 3.8 s and a few steps, up again
    // after 4.1 s and those steps.
    sim.advance(3.8);
    EXPECT_TRUE(kuzdra().isLay);
    sim.advance(0.3);
    EXPECT_FALSE(kuzdra().isLay);
    EXPECT_FALSE(kuzdra().kick);
    EXPECT_FALSE(agent().isStopped());
    EXPECT_FALSE(component<randomVoiceLizard>("Kuzdra/Voice").kick);
}

// The five hidden seconds outlast the four of a knockdown. The flags are checked one step after it
// is shown again, so it must be ready then, without a further wait on the ground.
TEST_F(Pursuer, HiddenWhileLyingItComesBackOnItsFeet) {
    begin(2, 0.4f);
    hit("Stone");
    ASSERT_TRUE(kuzdra().isLay);
    object("Kuzdra").setActive(false);
    sim.advance(5.0);
    object("Kuzdra").setActive(true);
    sim.step();
    EXPECT_FALSE(kuzdra().isLay);
    EXPECT_FALSE(kuzdra().kick);
    EXPECT_FALSE(agent().isStopped());
    playerNear(0.5f);
    sim.step(3);
    EXPECT_TRUE(anyScreen()) << "it kills again";
}

TEST_F(Pursuer, TwoKnockdownsWithinFourSecondsCryOnceAndRaiseTwice) {
    begin(2, 0.1f);
    hit("Stone");
    // The first knockdown switched the stone's collider off; without this the second throw would
    // touch nothing.
    component<kz::BoxCollider>("Stone").setEnabled(true);
    sim.advance(1.0);
    hit("Stone");
    EXPECT_NEAR(bar().fillAmount(), 0.5f, 1e-5f);
    EXPECT_EQ(component<kz::AudioSource>("Kuzdra/Voice").playCount(), 1);
    EXPECT_EQ(kuzdra().x, 2);
}

// Hits are counted per kind of object, and the tenth rescales the pursuer: stones make it 3 times
// its size, pebbles 0.4 times. The checks read x, y and z in turn, so all three axes must change
// alike.
TEST_F(Pursuer, TheTenthStoneOfAKindChangesTheSizeAndMakesItHarmlessForThreeSeconds) {
    struct Case {
        const char* thrown;
        float scale;
        float pitch;
    };
    const Case cases[] = {{"Stone", 3.0f, 0.8f}, {"Pebble", 0.4f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thrown);
        PursuerScene t;
        t.begin(2, 0.0f);
        t.gc().questStarted();  // the bar never reaches the top, whatever the knockdowns add
        // Nine hits must leave the size and notDeath untouched, which pins the change to the
        // tenth. The collider is switched on again after each hit because a knockdown turns it
        // off.
        for (int i = 1; i <= 9; ++i) {
            t.hit(c.thrown);
            t.component<kz::BoxCollider>(c.thrown).setEnabled(true);
        }
        EXPECT_FLOAT_EQ(t.kuzdra().transform().localScale().x, 1.0f);
        EXPECT_FALSE(t.kuzdra().notDeath);
        t.hit(c.thrown);
        EXPECT_FLOAT_EQ(t.kuzdra().transform().localScale().y, c.scale);
        EXPECT_FLOAT_EQ(t.component<kz::AudioSource>("Kuzdra").pitch, c.pitch);
        EXPECT_TRUE(t.kuzdra().notDeath);

        // Up again, aggressive and touched while still harmless: no death.
        t.gc().questEnded();
        t.bar().setFillAmount(1.0f);
        t.sim.advance(1.0);
        t.kuzdra().deathPlayer();
        EXPECT_FALSE(t.anyScreen());
        // Together with the second above this makes 3.1 s, just past the three harmless seconds.
        t.sim.advance(2.1);
        EXPECT_FALSE(t.kuzdra().notDeath);

        t.component<kz::BoxCollider>(c.thrown).setEnabled(true);
        t.hit(c.thrown);
        EXPECT_FLOAT_EQ(t.kuzdra().transform().localScale().z, c.scale)
            << "the eleventh changes nothing more";
        EXPECT_FALSE(t.kuzdra().notDeath);
    }
}

TEST_F(Pursuer, AMugAndADroppingKnockItDownToo) {
    begin(2, 0.0f);
    hit("Mug");
    EXPECT_TRUE(kuzdra().isLay);
    EXPECT_FALSE(kuzdra().kick) << "only stones set kick";
    EXPECT_FALSE(component<kz::SphereCollider>("Mug").enabled()) << "without a box collider its own goes off";
    // Wait until it is up again, so that the next isLay can only come from the dropping and not
    // from the mug.
    sim.advance(4.1);

    // Use this reference only before the wait of 2.1 s, after which its object is gone.
    const kz::AudioSource& squelch = component<kz::AudioSource>("Dropping");
    hit("Dropping");
    EXPECT_TRUE(kuzdra().isLay);
    EXPECT_EQ(squelch.playCount(), 1);
    sim.advance(2.1);
    EXPECT_EQ(sim.find("Dropping"), nullptr) << "the dropping is gone 2 s after the step";
}

TEST_F(Pursuer, WaypointDrawsNeverPickTheExcludedOneAndNeverLoop) {
    begin(2, 0.0f);
    AI& ai = kuzdra();
    // A copy, because each case overwrites ai.waypoints with the first few entries of this list.
    const std::vector<kz::Ref<kz::GameObject>> all = ai.waypoints;
    ASSERT_EQ(all.size(), 4u);
    struct Case {
        size_t count;
        int last;
        std::set<int> drawn;  // every index the draws give
    };
    const Case cases[] = {
        {0, 0, {2}},       {1, 0, {2}},  // no other: the current one (2) stays
        {2, 0, {1}},       {2, 1, {0}},          {4, 0, {1, 2, 3}},
        {4, 3, {0, 1, 2}}, {4, 9, {0, 1, 2, 3}},  // an excluded index outside the list excludes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " waypoints, last " + std::to_string(c.last));
        ai.waypoints.assign(all.begin(), all.begin() + static_cast<long>(c.count));
        ai.waypoint_last = c.last;
        std::set<int> drawn;
        // Sixty draws make a missed index very unlikely: with four even choices the chance is
        // about 4 x 0.75^60, roughly one in ten million.
        for (int i = 0; i < 60; ++i) {
            // Reset before each draw, so a draw that finds no other waypoint shows up as 2 instead
            // of repeating the last result.
            ai.waypoint_index = 2;
            ai.randomizeWayp();
            drawn.insert(ai.waypoint_index);
        }
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST_F(Pursuer, BadSceneDataIsWarnedAboutOnceAndSkipped) {
    // The capture opens before begin() so that it also holds warnings given while the scene
    // starts.
    kz::LogCapture log;
    std::string error;
    ASSERT_TRUE(
        sim.setField("Kuzdra/Voice", "randomVoiceLizard.voices_kick", kz::Value(kz::Value::Array{}), error))
        << error;
    ASSERT_TRUE(sim.setField("Dovozu", "DovozuVoice.clips", kz::Value(kz::Value::Array{}), error)) << error;
    begin(2, 0.0f);
    kuzdra().waypoint_index = 9;
    sim.advance(0.5);
    EXPECT_TRUE(log.contains("AI.waypoint_index 9 is outside its 4 waypoints"));
    hit("Stone");
    EXPECT_TRUE(kuzdra().isLay) << "a silent knockdown is still a knockdown";
    EXPECT_TRUE(log.contains("randomVoiceLizard.voices_kick is empty"));
    EXPECT_EQ(component<kz::AudioSource>("Kuzdra/Voice").playCount(), 0);
    // Forty requests, a second apart, must still leave a single warning and no sound.
    for (int i = 0; i < 40; ++i) {
        component<DovozuVoice>("Dovozu").audPlay();
        sim.advance(1.0);
    }
    EXPECT_TRUE(log.contains("DovozuVoice.clips is empty"));
    EXPECT_EQ(component<kz::AudioSource>("Dovozu").playCount(), 0);
    size_t warnings = 0;
    for (const kz::LogEntry& entry : log.entries())
        if (entry.message.find("DovozuVoice.clips is empty") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1u) << "warned once";
}

// Level 0 rules out a chase, so changes of waypoint_index come from patrolling alone. The index it
// starts with counts as one of the three.
TEST_F(Pursuer, PatrolsBetweenItsWaypoints) {
    begin(0, 0.0f);
    std::set<int> visited;
    for (int s = 0; s < 60; ++s) {
        sim.advance(1.0);
        visited.insert(kuzdra().waypoint_index);
    }
    EXPECT_GE(visited.size(), 3u) << "it keeps walking on to new waypoints";
    EXPECT_TRUE(kuzdra().patrool);
}

TEST_F(Pursuer, WithoutWaypointsItStandsIdle) {
    kz::LogCapture log;
    std::string error;
    ASSERT_TRUE(sim.setField("Kuzdra", "AI.waypoints_group", std::string("nowhere"), error)) << error;
    begin(2, 0.0f);
    EXPECT_TRUE(log.contains("no waypoint is tagged \"nowhere\""));
    const kz::Vector3 before = kuzdra().transform().position();
    sim.advance(3.0);
    EXPECT_LT(kz::Vector3::Distance(kuzdra().transform().position(), before), 0.01f);
    EXPECT_EQ(component<kz::Animator>("Kuzdra").currentStateName(), "idle");
}

// The limit is raised to at least one: 3 gives 3 copies, while 0 and -2 give 1. The ten further
// seconds leave time for a surplus copy to appear, so the final count also proves that the spawner
// stops.
TEST(Droppings, TheSpawnerLaysItsCopiesAtTheMarkerAndAlwaysAtLeastOne) {
    struct Case {
        int maxValue;
        int made;
    };
    for (const Case c : {Case{3, 3}, Case{0, 1}, Case{-2, 1}}) {
        SCOPED_TRACE("maxValue " + std::to_string(c.maxValue));
        PursuerScene t;
        std::string error;
        ASSERT_TRUE(t.sim.setField("Spawner", "kakaxaSpawn.maxValue", int64_t{c.maxValue}, error)) << error;
        t.begin(0, 0.0f);  // a second into the game
        // One is taken off for the dropping that the scene holds from the start. The cast comes
        // first, so an empty list gives -1 and not a huge unsigned number.
        auto laid = [&] { return static_cast<int>(t.sim.world().findGameObjectsWithTag("kaka").size()) - 1; };
        EXPECT_EQ(laid(), 0);
        t.sim.advance(1.1);
        EXPECT_EQ(laid(), 1);
        t.sim.advance(10.0);
        EXPECT_EQ(laid(), c.made);
        EXPECT_EQ(t.component<kakaxaSpawn>("Spawner").x, c.made);
        for (kz::GameObject* copy : t.sim.world().findGameObjectsWithTag("kaka")) {
            if (copy->name == "Dropping") continue;
            EXPECT_LT(kz::Vector3::Distance(copy->transform().position(), {-20, 0, 20}), 1e-4f);
            EXPECT_NEAR(copy->transform().rotation().eulerAngles().y, 45.0f, 1e-3f);
        }
    }
}

// The benchmark's village block: with the bar full every pursuer chases, through the streets.
TEST(VillageBlock, EveryPursuerChasesAFuriousVillage) {
    // No begin() here: the scene is loaded and simply runs, with the bar fill it brings along.
    kz::SimWorld w = kz::SimWorld::load("tests/village/fixtures/core_chase.json", 7);
    ASSERT_TRUE(w.ok()) << w.errors();
    w.advance(3.0);
    const std::vector<AI*> pursuers = w.world().findObjectsOfType<AI>();
    ASSERT_EQ(pursuers.size(), 6u);
    for (const AI* pursuer : pursuers) {
        EXPECT_FALSE(pursuer->patrool) << pursuer->gameObject().name;
        EXPECT_FLOAT_EQ(pursuer->nav->speed, 6.0f) << pursuer->gameObject().name;
    }
    auto caught = [&] {
        for (int i = 0; i < 8; ++i)
            if (w.active("Canvas/Death" + std::to_string(i))) return true;
        return false;
    };
    EXPECT_TRUE(w.advanceUntil(10.0, caught)) << "someone catches the player standing in the square";
}

// The survival scenes have no village controller: the pursuer is always aggressive.
class SurvivalPursuer : public kz::test::SceneTest {
protected:
    SurvivalPursuer() : SceneTest("tests/village/fixtures/core_survival.json", 2) {}
    // Left empty on purpose: each test fills the store first and then calls SceneTest::SetUp
    // itself, so the scene starts with the stored values in place.
    void SetUp() override {}
};

// Without a controller there is no score to compare, so the stored 4 must survive the catch. The
// range of 16 is the base of 15 plus a bonus of 1.
TEST_F(SurvivalPursuer, ChasesAndKillsWithoutAControllerAndStoresNoScore) {
    sim.store().setInt("score", 4);
    SceneTest::SetUp();
    ASSERT_EQ(GameController::instance.get(), nullptr);
    AI& snowman = component<AI>("Snowman");
    EXPECT_FLOAT_EQ(snowman.distance_patrol, 16.0f) << "a detection bonus of 1";
    object("Player").transform().setPosition({6, 0, 0});
    sim.advance(1.2);
    EXPECT_FALSE(snowman.patrool);
    EXPECT_TRUE(sim.advanceUntil(
        5.0, [&] { return sim.active("Death0") || sim.active("Death1") || sim.active("Death2"); }));
    EXPECT_EQ(component<kz::Text>("Score").text, "0");
    EXPECT_EQ(sim.store().getInt("score", 0), 4);
}

TEST_F(SurvivalPursuer, AStoredLevelZeroStillHoldsItBack) {
    sim.store().setInt("sl", 0);
    SceneTest::SetUp();
    object("Player").transform().setPosition({6, 0, 0});
    sim.advance(3.0);
    EXPECT_TRUE(component<AI>("Snowman").patrool);
    // Half a unit is touching distance, so this checks the kill separately from the chase.
    object("Player").transform().setPosition({0.5f, 0, 0});
    sim.step(3);
    EXPECT_FALSE(sim.active("Death0") || sim.active("Death1") || sim.active("Death2"));
}

}  // namespace
