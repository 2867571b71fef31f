#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/app/cursor.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"
#include "survival/friend_hunt/ai_zeruriz.h"
#include "survival/friend_hunt/spawn_zeruriz.h"
#include "survival/friend_hunt/surv_kuzdra_manager.h"
#include "tests/player/scene_test.h"
#include "village/random_voice_lizard.h"
#include "village/timer_miss.h"

namespace {

constexpr const char* kField = "tests/survival/fixtures/hunt_field.json";

class FriendHunt : public kz::test::SceneTest {
protected:
    explicit FriendHunt(uint64_t seed = 3) : SceneTest(kField, seed) {}

    spawnZeruriz& spawner() { return component<spawnZeruriz>("Hunt"); }
    SurvKuzdraManager& manager() { return component<SurvKuzdraManager>("Hunt"); }
    TimerMiss& timer() { return component<TimerMiss>("Timer"); }
    std::string text(std::string_view path) { return component<kz::Text>(path).text; }

    // The friends still in the world (caught or not), in no particular order.
    std::vector<AI_Zeruriz*> friends() { return sim.world().findObjectsOfType<AI_Zeruriz>(); }
    std::vector<AI_Zeruriz*> roaming() {
        std::vector<AI_Zeruriz*> out;
        for (AI_Zeruriz* one : friends())
            if (!one->caught()) out.push_back(one);
        return out;
    }
    // A roaming friend with no other near it, so that a catch takes it alone (two may start on one waypoint).
    AI_Zeruriz& loneFriend() {
        AI_Zeruriz* lone = nullptr;
        const bool found = sim.advanceUntil(20.0, [&] {
            for (AI_Zeruriz* one : roaming()) {
                bool alone = true;
                for (AI_Zeruriz* other : friends())
                    alone &= other == one || kz::Vector3::Distance(one->transform().position(),
                                                                   other->transform().position()) > 4.0f;
                if (alone) lone = one;
                if (alone) return true;
            }
            return false;
        });
        EXPECT_TRUE(found);
        return *lone;
    }
    // The player's body steps onto the friend, then well away again.
    void catchFriend(AI_Zeruriz& one) {
        object("Player").transform().setPosition(one.transform().position());
        sim.step(3);
        object("Player").transform().setPosition({0.0f, 0.0f, 60.0f});
        sim.step(3);
    }
    // Runs the countdown out: the death screen shows at 0:00.
    void runOut() {
        timer().timeStart();
        ASSERT_TRUE(sim.advanceUntil(120.0, [&] { return !timer().running(); }));
    }
    bool deathScreenShown() { return sim.active("Death0") || sim.active("Death1") || sim.active("Death2"); }
};

TEST_F(FriendHunt, TheSpawnerPlacesTheWantedFriendsOnWaypointsAndTheyRoam) {
    ASSERT_EQ(friends().size(), 2u);
    EXPECT_EQ(spawner().count, 2);
    EXPECT_EQ(spawner().waypoint.size(), 3u);
    for (AI_Zeruriz* one : friends()) {
        const kz::Vector3 at = one->transform().position();
        bool onAWaypoint = false;
        for (const char* point : {"W0", "W1", "W2"})
            onAWaypoint |= kz::Vector3::Distance(object(point).transform().position(), at) < 0.5f;
        EXPECT_TRUE(onAWaypoint) << at.x << " " << at.z;
    }
    const kz::Vector3 before = friends()[0]->transform().position();
    sim.advance(4.0);
    EXPECT_GT(kz::Vector3::Distance(before, friends()[0]->transform().position()), 2.0f) << "it walks on";
    EXPECT_EQ(friends().size(), 2u) << "the spawner tops up only what is missing";
}

TEST_F(FriendHunt, ACatchScoresPaysAddsFiveSecondsAndTheFriendIsReplaced) {
    timer().timeStart();
    AI_Zeruriz& caught = loneFriend();
    const int moneyBefore = sim.store().getInt("money", 0);
    const float secondsBefore = timer().minutes * 60.0f + timer().second;
    catchFriend(caught);

    EXPECT_TRUE(caught.caught());
    EXPECT_EQ(spawner().schet, 1);
    EXPECT_EQ(text("Score"), "1");
    EXPECT_EQ(sim.store().getInt("money", 0), moneyBefore + 5);
    EXPECT_EQ(text("Coins"), std::to_string(moneyBefore + 5));
    EXPECT_NEAR(timer().minutes * 60.0f + timer().second, secondsBefore + 5.0f, 0.01f)
        << "five seconds more, before the next tick takes one";
    EXPECT_TRUE(sim.active("Pie"));
    EXPECT_TRUE(caught.deathObj->activeSelf());
    EXPECT_EQ(caught.anim->currentStateName(), "death");
    EXPECT_TRUE(caught.nav->isStopped());
    EXPECT_EQ(spawner().count, 1);

    // A caught friend meets nobody: its colliders, voice and sound are off.
    for (const kz::Collider* collider : caught.gameObject().getComponents<kz::Collider>())
        EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(caught.gameObject().getComponent<randomVoiceLizard>()->enabled());
    catchFriend(caught);
    EXPECT_EQ(spawner().schet, 1) << "a second touch scores nothing";

    // It lies for 3 s, then goes with the pie; the spawner's next pass (within 5 s) brings a new one.
    const kz::Ref<AI_Zeruriz> lying(&caught);
    sim.advance(2.5);  // 2.7 s after the catch
    EXPECT_TRUE(lying);
    sim.advance(0.5);
    EXPECT_FALSE(lying);
    EXPECT_FALSE(sim.active("Pie"));
    sim.advance(5.0);
    EXPECT_EQ(roaming().size(), 2u);
    EXPECT_EQ(spawner().count, 2);
}

TEST_F(FriendHunt, TheFirstCatchHidesTheSharedPieThreeSecondsLater) {
    catchFriend(loneFriend());
    sim.advance(1.5);
    catchFriend(loneFriend());
    EXPECT_EQ(spawner().schet, 2);
    EXPECT_TRUE(sim.active("Pie"));
    sim.advance(1.5);
    EXPECT_FALSE(sim.active("Pie")) << "the first friend's timer hides it";
}

TEST_F(FriendHunt, AtZeroTheDeathScreenShowsThenThePanelWithScoreAndRecord) {
    catchFriend(loneFriend());
    catchFriend(loneFriend());
    runOut();
    EXPECT_TRUE(deathScreenShown());
    EXPECT_FALSE(sim.active("Hud"));
    EXPECT_FALSE(sim.active("Panel")) << "the death screen comes first";
    EXPECT_TRUE(sim.active("Player"));

    sim.advance(2.0);
    EXPECT_TRUE(sim.active("Panel"));
    EXPECT_FALSE(sim.active("Player"));
    EXPECT_TRUE(manager().ended());
    EXPECT_EQ(text("Panel/Score"), "2");
    EXPECT_EQ(text("Panel/Best"), "2");
    EXPECT_EQ(sim.store().getInt("surv1", 0), 2);
}

TEST_F(FriendHunt, ACatchLengthensTheRunByFiveSeconds) {
    const double started = sim.time();
    timer().timeStart();
    // The start as the level left it (10 s more at the default level 0).
    const double countdown = timer().minutesBegin * 60.0 + timer().secondsBegin;
    catchFriend(loneFriend());
    ASSERT_TRUE(sim.advanceUntil(60.0, [&] { return !timer().running(); }));
    EXPECT_NEAR(sim.time() - started, countdown + 5.0, 1.05);
}

TEST_F(FriendHunt, TheRecordIsStoredOnlyWhenBeaten) {
    struct Case {
        int stored;
        int catches;
        int shownBest;
    };
    const Case cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 1, 1}, {1, 2, 2}, {5, 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " stored, " + std::to_string(c.catches) + " caught");
        kz::SimWorld w = kz::SimWorld::load(kField, 1);
        ASSERT_TRUE(w.ok()) << w.errors();
        if (c.stored > 0) w.store().setInt("surv1", c.stored);
        w.step();
        auto* spawner = w.find("Hunt")->getComponent<spawnZeruriz>();
        for (int i = 0; i < c.catches; ++i) spawner->addSCHET();
        w.find("Hunt")->getComponent<SurvKuzdraManager>()->death();
        EXPECT_EQ(w.find("Panel/Best")->getComponent<kz::Text>()->text, std::to_string(c.shownBest));
        EXPECT_EQ(w.find("Panel/Score")->getComponent<kz::Text>()->text, std::to_string(c.catches));
        EXPECT_EQ(w.store().getInt("surv1", 0), c.shownBest);
        EXPECT_EQ(w.store().hasKey("surv1"), c.stored > 0 || c.catches > 0)
            << "an unbeaten record is not written";
    }
}

TEST_F(FriendHunt, TheRunEndsOnceWhateverComesAfter) {
    catchFriend(loneFriend());
    runOut();
    sim.advance(2.0);
    ASSERT_TRUE(manager().ended());
    // A late catch and a second entry change nothing stored or shown.
    spawner().addSCHET();
    sim.store().setInt("surv1", 0);
    manager().death();
    EXPECT_EQ(sim.store().getInt("surv1", -1), 0);
    EXPECT_EQ(text("Panel/Score"), "1");
}

// The countdown's death needs no village controller: the hunt's scene has none.
TEST_F(FriendHunt, TheCountdownKillsWithoutAVillageController) {
    kz::LogCapture log;
    runOut();
    EXPECT_TRUE(deathScreenShown());
    EXPECT_FALSE(log.contains("GameController"));
}

// The friends' waypoint draw ends whatever the waypoints: among the points other than waypoint_last, the
// current one kept when there is no other, and standing still with none.
TEST(FriendHuntWaypoints, TheDrawKeepsToTheOtherPointsAndAlwaysEnds) {
    struct Case {
        int points;  // waypoints left of W0, W1, W2
        int last;
        std::set<int> seen;  // every waypoint_index the walker takes after a frame
    };
    const Case cases[] = {
        {3, 0, {1, 2}}, {3, 2, {0, 1}}, {2, 0, {1}},
        {2, 1, {0}},    {1, 0, {0}},  // no other point: it keeps the one it has
        {1, 7, {0}},                  // an excluded index that names no point excludes nothing
        {0, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points, waypoint_last " + std::to_string(c.last));
        kz::LogCapture log;
        kz::SimWorld w = kz::SimWorld::load("tests/survival/fixtures/hunt_walker.json", 4);
        ASSERT_TRUE(w.ok()) << w.errors();
        for (int i = c.points; i < 3; ++i) w.world().destroyImmediate(*w.find("W" + std::to_string(i)));
        auto* walker = w.find("Walker")->getComponent<AI_Zeruriz>();
        walker->waypoint_last = c.last;
        std::set<int> seen;
        for (int frame = 0; frame < 240; ++frame) {
            w.step();
            seen.insert(walker->waypoint_index);
        }
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(log.contains("no object is tagged \"waypoint\""), c.points == 0);
    }
}

}  // namespace

namespace {

// The hunt's own scene, started as its Start button starts it.
class HuntScene : public kz::test::SceneTest {
protected:
    HuntScene() : SceneTest("assets/scenes/friend_hunt.json", 7) {}

    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(sim.call("Canvas/StartPanel", "TimeScale0.timeScale1"));
        ASSERT_TRUE(sim.call("Timer", "TimerMiss.timeStart"));
        ASSERT_TRUE(sim.call("Canvas/StartPanel", "ActiveSwitch.hide"));
    }
};

TEST_F(HuntScene, FriendsCrossTheStreamOnlyByItsBridges) {
    constexpr float kBridges[] = {-18.0f, 0.0f, 18.0f};
    constexpr float kStreamHalfWidth = 2.35f;  // the water and its bank rails
    constexpr float kBridgeHalfWidth = 1.6f;
    object("Player").setActive(false);  // nobody is caught
    int onBridges = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        sim.step();
        for (AI_Zeruriz* one : sim.world().findObjectsOfType<AI_Zeruriz>()) {
            const kz::Vector3 at = one->transform().position();
            if (std::abs(at.z) >= kStreamHalfWidth) continue;
            bool onABridge = false;
            for (float x : kBridges) onABridge |= std::abs(at.x - x) <= kBridgeHalfWidth;
            EXPECT_TRUE(onABridge) << "a friend in the stream at " << at.x << ", " << at.z;
            if (!onABridge) return;
            ++onBridges;
        }
    }
    EXPECT_GT(onBridges, 0) << "in a minute some friend crosses";
}

TEST_F(HuntScene, RestartPlaysTheHuntAgainAndMenuGoesBack) {
    // By its name in the build list, as the menu loads it.
    ASSERT_TRUE(sim.loadScene("friend_hunt"));
    sim.step();
    ASSERT_EQ(sim.scenes().activeSceneIndex(), 4);
    const int loads = sim.scenes().loadCount();
    component<SurvKuzdraManager>("Hunt").restart();
    sim.step();
    EXPECT_EQ(sim.scenes().loadCount(), loads + 1);
    EXPECT_EQ(sim.scenes().activeSceneIndex(), 4);
    EXPECT_TRUE(sim.active("Canvas/StartPanel")) << "a fresh hunt";

    component<SurvKuzdraManager>("Hunt").exit();
    sim.step();
    EXPECT_EQ(sim.scenes().activeSceneIndex(), 0);
}

}  // namespace

namespace {

// On a desktop the controller locks the pointer to look; every panel of the hunt frees it while it shows.
TEST(HuntScenePointer, ThePanelsFreeThePointerOverTheLockedView) {
    kz::SimWorld w = kz::SimWorld::load("assets/scenes/friend_hunt.json", 2);
    ASSERT_TRUE(w.ok()) << w.errors();
    w.step(2);
    EXPECT_EQ(kz::Cursor::lockState(), kz::CursorLockMode::None) << "the start panel";
    EXPECT_TRUE(kz::Cursor::visible());

    ASSERT_TRUE(w.call("Canvas/StartPanel/Card/Start", "Button.Press"));
    w.step();
    EXPECT_FALSE(w.active("Canvas/StartPanel"));
    EXPECT_EQ(kz::Cursor::lockState(), kz::CursorLockMode::Locked) << "the view looks with the mouse";

    ASSERT_TRUE(w.call("PauseLogic", "PauseMenu.pauseOn"));
    w.step();
    EXPECT_EQ(kz::Cursor::lockState(), kz::CursorLockMode::None) << "the pause panel";
    ASSERT_TRUE(w.call("PauseLogic", "PauseMenu.pauseOff"));
    w.step();
    EXPECT_EQ(kz::Cursor::lockState(), kz::CursorLockMode::Locked);

    w.find("Hunt")->getComponent<SurvKuzdraManager>()->death();
    w.step();
    EXPECT_EQ(kz::Cursor::lockState(), kz::CursorLockMode::None) << "the death panel";
    EXPECT_TRUE(kz::Cursor::visible());
}

}  // namespace

namespace {

// Every empty reference skips its step with one warning naming it; the catch and the end still count.
TEST(FriendHuntBareScene, EmptyReferencesWarnOnceAndNothingBreaks) {
    kz::LogCapture log;
    kz::SimWorld w = kz::SimWorld::load("tests/survival/fixtures/hunt_bare.json", 1);
    ASSERT_TRUE(w.ok()) << w.errors();
    w.step(2);
    kz::GameObject& player = *w.find("Player");
    player.transform().setPosition({0.0f, 0.0f, 0.0f});  // onto the friend
    w.step(3);
    player.transform().setPosition({0.0f, 0.0f, 30.0f});  // into the death volume
    w.step(3);
    w.advance(3.5);

    auto* spawner = w.find("Hunt")->getComponent<spawnZeruriz>();
    EXPECT_EQ(spawner->schet, 1);
    EXPECT_EQ(w.find("Friend"), nullptr) << "it still goes after 3 s";
    EXPECT_TRUE(w.find("Hunt")->getComponent<SurvKuzdraManager>()->ended()) << "by the death volume";
    EXPECT_EQ(w.store().getInt("surv1", 0), 1);
    for (const char* warning :
         {"no object is tagged \"waypoint\"", "spawnZeruriz.zeruriz is not set", "pirozhok not set",
          "deathObj not set", "AI_Zeruriz has no NavMeshAgent", "spawnZeruriz.txt is not set",
          "spawnZeruriz.timer is not set", "no MoneyController", "SurvKuzdraManager.controller is not set",
          "SurvKuzdraManager.deathUI is not set", "txt_curr or txt_record is not set"})
        EXPECT_TRUE(log.contains(warning)) << warning;
}

}  // namespace
