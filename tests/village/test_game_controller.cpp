/*
 * Runs the village scene in a simulated world and checks how GameController fills its aggression
 * bar, picks its rates from the stored level, and reacts to quests, trigger zones and knockdowns.
 * A fixture test first calls begin(), which writes the level and story flag and only then starts
 * the scene, because the controller reads both as it starts. Simulated time then drives the
 * controller's ticks, while walkTo() drives the trigger zones by moving the player's body. The
 * last test loads its own world, since it destroys the controller and checks what the static
 * state() reports without one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ads/simulated_ads.h"
#include "platform/app/player_input.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/player/scene_test.h"
#include "village/ai.h"
#include "village/game_controller.h"
#include "village/trigger_giga_chad.h"

namespace {

// The controller's fixture, started at a chosen level (absent: the village's default).
class Controller : public kz::test::SceneTest {
protected:
    Controller() : SceneTest("tests/village/fixtures/core_controller.json", 3) {}
    // gtest calls SetUp() before the test body, so the base start-up is held back here until
    // begin() has stored the level.
    void SetUp() override {}

    void begin(std::optional<int> level = std::nullopt, bool story = false) {
        if (level) sim.store().setInt("sl", *level);
        std::string error;
        if (story) {
            ASSERT_TRUE(sim.setField("Controller", "GameController.storyMode", true, error)) << error;
        }
        // This must come last: a level or story flag written later has no effect until startGame()
        // runs again.
        SceneTest::SetUp();
    }
    GameController& gc() { return component<GameController>("Controller"); }
    kz::Image& bar() { return component<kz::Image>("Canvas/Bar"); }
    // Whole ticks, landing mid-way between two so that a frame's rounding never decides.
    void ticks(int count) { sim.advance(count * GameController::kTickPeriod); }
    // Puts the body at x for three steps, then far away for three, so a zone there sees an entry
    // and an exit. A second call with the same x therefore counts as a new entry.
    void walkTo(float x) {
        object("Body").transform().setPosition({x, 0.0f, 40.0f});
        sim.step(3);
        object("Body").transform().setPosition({0.0f, 0.0f, 60.0f});
        sim.step(3);
    }
    int adverts() { return sim.world().service<kz::SimulatedAds>().shownCount(kz::AdKind::Interstitial); }
    float pursuerSpeed(const char* path) { return component<kz::NavMeshAgent>(path).speed; }
};

TEST_F(Controller, AtTheDefaultLevelTheBarTurnsAggressiveAfterNineteenTicks) {
    begin();
    EXPECT_EQ(gc().slozhnost, 2);
    EXPECT_FLOAT_EQ(gc().x, 1.1f);
    // The fallback of 7 tells a key that was never written from a stored 0.
    EXPECT_EQ(sim.store().getInt("roseQuest", 7), 0) << "a village game starts with the rose task undone";
    // The half second places the later checks between two ticks. Eighteen ticks give 0.297 and
    // nineteen give 0.3135, so the aggressive state begins between those two fills.
    sim.advance(0.5);
    ticks(18);
    EXPECT_NEAR(bar().fillAmount(), 18 * 0.0165f, 1e-4f);
    EXPECT_FALSE(gc().isAgressive);
    EXPECT_FALSE(sim.active("Canvas/Warning"));
    ticks(1);
    EXPECT_NEAR(bar().fillAmount(), 19 * 0.0165f, 1e-4f);
    EXPECT_TRUE(gc().isAgressive);
    EXPECT_TRUE(sim.active("Canvas/Warning"));
}

TEST_F(Controller, EachLevelAndColumnSetsItsFillFactorAndSpeed) {
    struct Case {
        int level;
        bool story;
        float x;
        float speed;
    };
    // The last row returns to level 0 after speeds of 5 and 6, so a startGame() that kept an
    // earlier speed would fail it. Level 0 appears in both columns: 0.6 outside the story, 0.2 in
    // it.
    const Case cases[] = {{0, false, 0.6f, 4}, {1, false, 0.75f, 4}, {2, true, 0.4f, 4},
                          {3, false, 1.2f, 5}, {4, true, 1.0f, 6},   {0, true, 0.2f, 4}};
    begin();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.story ? " story" : ""));
        sim.store().setInt("sl", c.level);
        std::string error;
        ASSERT_TRUE(sim.setField("Controller", "GameController.storyMode", c.story, error)) << error;
        gc().startGame();
        EXPECT_FLOAT_EQ(gc().x, c.x);
        EXPECT_FLOAT_EQ(gc().speed, c.speed);
    }
}

TEST_F(Controller, ALevelOutsideTheTableKeepsTheSceneValuesSoTheBarNeverRises) {
    begin(7);
    EXPECT_EQ(gc().slozhnost, 7);
    // The gain per tick scales with x, so a factor of 0 leaves the bar where it started however
    // long the game runs.
    EXPECT_FLOAT_EQ(gc().x, 0.0f);
    ticks(30);
    EXPECT_FLOAT_EQ(bar().fillAmount(), 0.0f);
}

TEST_F(Controller, TheStoryColumnAtLevelZeroGainsThreeThousandthsATick) {
    begin(0, true);
    sim.advance(0.5);
    ticks(10);
    // Ten ticks of 0.003 each, which is 0.015 times the factor 0.2. The same 0.015 times 1.1 gives
    // the default level's 0.0165.
    EXPECT_NEAR(bar().fillAmount(), 0.03f, 1e-4f);
}

// The bar held by a quest, so that only the test moves it.
TEST_F(Controller, TheBarSetsTheSpeedMultiplierAndDetectionBonus) {
    begin();
    gc().questStarted();
    struct Case {
        float fill;
        float y;
        float viewIndex;
    };
    // At exactly 0.5 the multiplier keeps what the previous tick left.
    const Case cases[] = {{0.2f, 1.0f, 1}, {0.6f, 1.3f, 60}, {0.9f, 1.5f, 200}, {0.5f, 1.5f, 1},
                          {0.4f, 1.0f, 1}, {0.5f, 1.0f, 1},  {0.86f, 1.5f, 200}};
    sim.advance(0.5);
    // The rows depend on their order: the first 0.5 inherits 1.5 from the 0.9 row, the second
    // inherits 1.0 from the 0.4 row. viewIndex keeps nothing and is 1 in both.
    for (const Case& c : cases) {
        SCOPED_TRACE("fill " + std::to_string(c.fill));
        bar().setFillAmount(c.fill);
        ticks(1);
        EXPECT_FLOAT_EQ(bar().fillAmount(), c.fill) << "a quest holds the bar";
        EXPECT_FLOAT_EQ(gc().y, c.y);
        EXPECT_FLOAT_EQ(gc().viewIndex, c.viewIndex);
        // The pursuers get the multiplier left by the tick before, hence a second tick. A fill of
        // 0.6 sets 1.3, and the speed then becomes 1.3 * 4 = 5.2.
        ticks(1);
        EXPECT_FLOAT_EQ(pursuerSpeed("Kuzdra"), c.y * 4.0f) << "the next tick sets the speed";
        EXPECT_FLOAT_EQ(pursuerSpeed("Vare"), c.y * 4.0f);
    }
}

TEST_F(Controller, AFinishedQuestLowersTheBarByItsIndex) {
    begin();
    struct Case {
        int index;
        float left;
    };
    // Index 0 takes off 0.5 and index 1 takes off 0.25; 2 and -1 lie outside that pair and take
    // off nothing.
    const Case cases[] = {{0, 0.5f}, {1, 0.75f}, {2, 1.0f}, {-1, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        bar().setFillAmount(1.0f);
        gc().agressiveMINUS(c.index);
        EXPECT_FLOAT_EQ(bar().fillAmount(), c.left);
    }
    bar().setFillAmount(0.1f);
    gc().agressiveMINUS(0);
    EXPECT_FLOAT_EQ(bar().fillAmount(), 0.0f) << "clamped by the image";
}

TEST_F(Controller, ASecondStartKeepsOneBarRateAndOneAdvertRate) {
    begin();
    sim.advance(0.5);
    walkTo(20.0f);  // the start trigger starts the controller again
    // One tick loop gives 0.165 after ten ticks; a second loop running beside the first would give
    // 0.33.
    ticks(10);
    EXPECT_NEAR(bar().fillAmount(), 10 * 0.0165f, 1e-4f);
    sim.advance(170.0);
    EXPECT_EQ(adverts(), 2) << "one advert every 90 s";
}

TEST_F(Controller, TheStartTriggerDoesNothingUnlessTheSceneSaysSo) {
    begin();
    std::string error;
    ASSERT_TRUE(sim.setField("StartZone", "gamestartscript.gcont", false, error)) << error;
    // Level 4 is stored so that an unwanted restart would show: slozhnost would change from 2 to
    // 4.
    sim.store().setInt("sl", 4);
    walkTo(20.0f);
    EXPECT_EQ(gc().slozhnost, 2);
}

TEST_F(Controller, TheCalmZoneReleasesItsOwnHoldButNotTheBoardQuest) {
    begin();
    // Two separate holds are set: questProcess, which the zone clears, and the board's hold, which
    // questStarted() sets. questUnderWay() stays true while the second remains.
    gc().questProcess = true;
    gc().questStarted();
    walkTo(30.0f);  // dontAgressive is false: it releases
    EXPECT_FALSE(gc().questProcess);
    EXPECT_TRUE(gc().boardQuest);
    EXPECT_TRUE(gc().questUnderWay());
    ticks(5);
    EXPECT_FLOAT_EQ(bar().fillAmount(), 0.0f) << "the board's quest still holds the bar";
    gc().questEnded();
    ticks(5);
    EXPECT_GT(bar().fillAmount(), 0.0f);
}

TEST_F(Controller, AKnockdownRaisesAHeldBarAndTheTickFollowsIt) {
    begin();
    gc().questStarted();
    sim.advance(0.5);
    gc().raiseBar(GameController::kKnockdownRaise);
    gc().raiseBar(GameController::kKnockdownRaise);
    // Two raises from an empty bar make 0.4. The quest stops the tick from adding its own gain,
    // but the tick still derives isAgressive from the fill.
    ticks(1);
    EXPECT_FLOAT_EQ(bar().fillAmount(), 0.4f);
    EXPECT_TRUE(gc().isAgressive);
}

TEST_F(Controller, ThePumpingZoneRaisesTheCameraOnlyOnTheEntryThatPumps) {
    begin();
    const float eye = object("Body/CameraHolder").transform().localPosition().y;
    walkTo(40.0f);
    EXPECT_TRUE(gc().nakachan);
    EXPECT_FLOAT_EQ(object("Body/CameraHolder").transform().localPosition().y, eye + 0.7f);
    // This is a fresh entry, yet the height stays at eye + 0.7 rather than reaching eye + 1.4,
    // because the pumping has already been done.
    walkTo(40.0f);
    EXPECT_FLOAT_EQ(object("Body/CameraHolder").transform().localPosition().y, eye + 0.7f);
}

TEST_F(Controller, TheStopZoneClearsThePlayersMoveInput) {
    begin();
    kz::PlayerInput& input = component<kz::PlayerInput>("Walker");
    input.move = {0.0f, 1.0f};
    walkTo(50.0f);
    EXPECT_FLOAT_EQ(input.move.y, 0.0f);
}

TEST_F(Controller, ScoreLaserAndTheLevelOthersRead) {
    begin();
    gc().addScore();
    gc().addScore();
    EXPECT_EQ(component<kz::Text>("Canvas/Score").text, "2");
    EXPECT_FALSE(gc().isLazerDestroy);
    gc().lazerDestroy();
    EXPECT_TRUE(gc().isLazerDestroy);

    const VillageState state = GameController::state();
    EXPECT_TRUE(state.hasController);
    EXPECT_EQ(state.score, 2);
    EXPECT_FALSE(state.aggressive);
}

TEST(ControllerInstance, IsClearedWhenItsObjectGoes) {
    kz::SimWorld w = kz::SimWorld::load("tests/village/fixtures/core_controller.json", 1);
    ASSERT_TRUE(w.ok()) << w.errors();
    w.step();
    ASSERT_NE(GameController::instance.get(), nullptr);
    // The instance is static and could outlast the object, so the step after destroy() must leave
    // it null.
    w.world().destroy(*w.find("Controller"));
    w.step();
    EXPECT_EQ(GameController::instance.get(), nullptr);
    // With no controller, the level comes straight from the store and aggressive reads as true,
    // while the other flags are false and the score is 0.
    w.store().setInt("sl", 3);
    const VillageState state = GameController::state();
    EXPECT_FALSE(state.hasController);
    EXPECT_TRUE(state.aggressive);
    EXPECT_FALSE(state.questUnderWay);
    EXPECT_FALSE(state.pumped);
    EXPECT_EQ(state.level, 3);
    EXPECT_EQ(state.score, 0);
}

}  // namespace
