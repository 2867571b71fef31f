/*
 * Plays the quest board from outside: a quest is offered, started, carried out or left to its
 * countdown, and the tests check the score, the bar, the clock and the next offer. The fixture's
 * begin() starts the scene and can run a callback that changes the program or a timer before the
 * board makes its offer. startOffered() begins the offered quest, and playOffered() carries it
 * through and returns its kind. Parameterized suites repeat the same path over seeds, quest kinds
 * and difficulty levels. The last tests cover the encounter with Ded, which has a scene and
 * countdown of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "player/first_person_controller.h"
#include "quest_board_test.h"
#include "village/ai.h"
#include "village/grass_manager.h"
#include "village/random_quest_click.h"
#include "village/timer_miss.h"
#include "village/wayp_controller.h"

namespace {

using quest_test::QuestBoardTest;

class QuestBoard : public QuestBoardTest {};

TEST_F(QuestBoard, AQuestRunsFromItsOfferToTheNextOffer) {
    begin();
    EXPECT_EQ(offered(), 4);
    // The first offer is kind 4, so the list names the six others, none of which may show an offer
    // or a miss object.
    for (int kind : {0, 1, 2, 3, 5, 6}) {
        EXPECT_FALSE(sim.active("Offers/Offer" + std::to_string(kind))) << kind;
        EXPECT_FALSE(sim.active("Misses/Miss" + std::to_string(kind))) << kind;
    }

    startOffered();
    EXPECT_TRUE(sim.active("Quests/Quest4"));
    EXPECT_TRUE(sim.active("Quests/Quest4/Brush"));
    EXPECT_FALSE(sim.active("Offers/Offer4"));
    EXPECT_FALSE(sim.active("Misses/Miss4"));
    EXPECT_TRUE(controller().questUnderWay());
    EXPECT_TRUE(sim.active("PlayerController")) << "the painting quest keeps the player's control";
    EXPECT_TRUE(timer("Quests/Quest4/Timer").running());

    // The bar holds while the quest runs.
    bar().setFillAmount(0.8f);
    sim.advance(3.0);
    EXPECT_FLOAT_EQ(bar().fillAmount(), 0.8f);

    playTask(4);
    EXPECT_FALSE(board().questRunning());
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(text("Canvas/Score"), "1");
    // One finished quest takes 0.25 off the bar: 0.8 - 0.25 = 0.55.
    EXPECT_NEAR(bar().fillAmount(), 0.55f, 1e-5f);
    EXPECT_FALSE(controller().questUnderWay());
    EXPECT_FALSE(sim.active("Quests/Quest4"));
    EXPECT_FALSE(sim.active("Quests/Quest4/Brush"));
    EXPECT_EQ(component<GrassManager>("Counters/Grass").grassCount, 0);
    EXPECT_EQ(text("Canvas/GrassCount"), "0");
    EXPECT_EQ(component<kz::Animator>("Winner").currentStateName(), "victory");
    EXPECT_FALSE(timer("Quests/Quest4/Timer").running()) << "a finished quest's countdown stops";
    EXPECT_EQ(offered(), 0);
}

// The first six finishes each take 0.25, from 0.9 to 0.65, and the one that ends the cycle takes
// 0.5, from 0.9 to 0.4. The bar is refilled before each finish so that every step is measured from
// the same value.
TEST_F(QuestBoard, TheSeventhFinishLowersTheBarByHalfAndShufflesANewCycle) {
    begin();
    std::vector<int> played;
    for (int i = 0; i < 6; ++i) {
        bar().setFillAmount(0.9f);
        played.push_back(playOffered());
        EXPECT_NEAR(bar().fillAmount(), 0.65f, 1e-5f) << "finish " << i + 1;
    }
    bar().setFillAmount(0.9f);
    played.push_back(playOffered());
    EXPECT_EQ(played, (std::vector<int>{4, 0, 1, 2, 3, 5, 6}));
    EXPECT_NEAR(bar().fillAmount(), 0.4f, 1e-5f);
    EXPECT_EQ(score(), 7);
    EXPECT_EQ(board().index, 0);

    // Sorted as a copy, because the order of the board's own list decides the next offer, which is
    // compared below. The sorted result shows that the shuffle neither loses nor repeats a kind.
    std::vector<int> cycle = board().questProgram;
    std::ranges::sort(cycle);
    EXPECT_EQ(cycle, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(offered(), board().questProgram[0]);
}

class QuestBoardSeeds : public QuestBoardTest, public ::testing::WithParamInterface<uint64_t> {
protected:
    // GetParam is static in GoogleTest, so it can be used here although the parameter interface is
    // constructed after QuestBoardTest.
    QuestBoardSeeds() : QuestBoardTest(GetParam()) {}
};

// Fourteen quests are two cycles of seven. The first has a fixed order and the second a shuffled
// one, so each seed puts the quests in an order that must also play through without a death.
TEST_P(QuestBoardSeeds, TwoCyclesArePlayedThroughWhateverTheShuffle) {
    begin();
    for (int i = 0; i < 14; ++i) playOffered();
    EXPECT_EQ(score(), 14);
    EXPECT_FALSE(dead());
    EXPECT_TRUE(board().questRunning() == false);
}
INSTANTIATE_TEST_SUITE_P(Seeds, QuestBoardSeeds, ::testing::Values(1u, 7u, 42u));

// The countdown runs out at 0:00: kinds 0, 2 and 6 start theirs as kind 4 does.
class QuestBoardCountdowns : public QuestBoardTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuestBoardCountdowns, FiveSecondsKillAtTheFifthTickWithKuzdrasScreen) {
    const int kind = GetParam();
    const std::string path = "Quests/Quest" + std::to_string(kind) + "/Timer";
    // The program is cut to the one kind under test, so that it is the first offer. Level 2 leaves
    // the start of a countdown as it is set.
    begin(2, [&] {
        board().questProgram = {kind};
        timer(path.c_str()).minutesBegin = 0;
        timer(path.c_str()).secondsBegin = 5;
    });
    startOffered();
    const std::string label = "q" + std::to_string(kind);
    // The start is written without leading zeros, "0:5", while each tick writes two digits for
    // both parts, "00:04".
    EXPECT_EQ(clock(label), "0:5") << kind;
    sim.advance(1.0);
    EXPECT_EQ(clock(label), "00:04") << kind;
    sim.advance(3.0);
    EXPECT_EQ(clock(label), "00:01") << kind;
    EXPECT_FALSE(dead()) << kind;
    sim.advance(1.0);
    EXPECT_EQ(clock(label), "00:00") << kind;
    EXPECT_TRUE(dead()) << kind;
    EXPECT_TRUE(kuzdraScreen()) << kind;
    EXPECT_FALSE(timer(path.c_str()).running()) << "a countdown stops at its expiry";
}
INSTANTIATE_TEST_SUITE_P(Kinds, QuestBoardCountdowns, ::testing::Values(0, 2, 4, 6));

// One row of the difficulty table. The shown start is secondsBegin after the level's change, held
// at zero: level 3 from 8 gives 3, and level 3 from 3 would give -2 but shows 0:0.
struct LevelCase {
    int level;
    int secondsBegin;
    const char* shown;  // the clock on the quest's start
    int deathTick;
};

// GoogleTest finds this overload by its name and argument type and uses it to print the parameter
// in readable form.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level << " from 0:" << c.secondsBegin;
}

class QuestBoardLevels : public QuestBoardTest, public ::testing::WithParamInterface<LevelCase> {};

// Levels 0 and 1 add 10 s, 3 and 4 take 5 s; a start cut below zero still expires, at the first tick.
TEST_P(QuestBoardLevels, TheDifficultyChangesTheCountdownsStart) {
    const LevelCase& c = GetParam();
    begin(c.level, [&] {
        board().questProgram = {0};
        timer("Quests/Quest0/Timer").minutesBegin = 0;
        timer("Quests/Quest0/Timer").secondsBegin = static_cast<float>(c.secondsBegin);
    });
    startOffered();
    EXPECT_EQ(clock("q0"), c.shown) << "level " << c.level << " from 0:" << c.secondsBegin;
    // Stops half a second before the expected tick, and the next second ends half a second after
    // it. For a deathTick of 3 the player must be alive at 2.5 s and dead at 3.5 s.
    sim.advance(c.deathTick - 0.5);
    EXPECT_FALSE(dead()) << "level " << c.level << " from 0:" << c.secondsBegin;
    sim.advance(1.0);
    EXPECT_TRUE(dead()) << "level " << c.level << " from 0:" << c.secondsBegin;
    EXPECT_EQ(clock("q0"), "00:00");
}
INSTANTIATE_TEST_SUITE_P(Levels, QuestBoardLevels,
                         ::testing::Values(LevelCase{0, 5, "0:15", 15}, LevelCase{1, 5, "0:15", 15},
                                           LevelCase{2, 5, "0:5", 5}, LevelCase{3, 8, "0:3", 3},
                                           LevelCase{4, 8, "0:3", 3}, LevelCase{3, 3, "0:0", 1},
                                           LevelCase{4, 5, "0:0", 1}));

TEST_F(QuestBoard, ACountdownKeepsMinutesAndSecondsInRange) {
    begin();
    TimerMiss& t = timer("Quests/Quest0/Timer");
    // The quest is switched on by hand, past the board, because only its countdown matters here.
    object("Quests/Quest0").setActive(true);
    sim.step();
    // 1:65 is carried to 2:05, and the first tick leaves 2:04. With 58 added there are 62 seconds,
    // the next tick makes 61, and that is carried to 3:01.
    t.minutesBegin = 1;
    t.secondsBegin = 65;
    t.timeStart();
    EXPECT_EQ(clock("q0"), "2:5");
    sim.advance(1.0);
    EXPECT_EQ(clock("q0"), "02:04");
    // Seconds added from outside (a catch in the friend hunt) show at the next tick, carried into minutes.
    t.second += 58;
    sim.advance(1.0);
    EXPECT_EQ(clock("q0"), "03:01");
}

TEST_F(QuestBoard, RestartingACountdownStopsTheRunningTick) {
    begin();
    startOffered();  // kind 4, 2:00
    TimerMiss& t = timer("Quests/Quest4/Timer");
    sim.advance(2.5);
    // Both restarts set the clock back to 2:00, so three seconds later it reads 1:57. Ticks left
    // over from the earlier starts would take off three seconds each and bring it down to about
    // 1:51.
    t.timeStart();
    t.timeStart();
    sim.advance(3.0);
    EXPECT_EQ(clock("q4"), "01:57") << "one tick a second, however often it was started";
}

// A program of its own length: kinds outside 0..6 are skipped, and the cycle ends after the valid ones.
TEST_F(QuestBoard, AShortProgramWithUnknownKindsWrapsOnItsOwnLength) {
    // The capture has to exist before begin(), during which the board sorts out the program and
    // gives its warning.
    kz::LogCapture log;
    begin(2, [&] { board().questProgram = {5, 9, -1, 2}; });
    EXPECT_TRUE(log.contains("questProgram holds 2 kind(s) outside 0..6"));
    EXPECT_EQ(board().questProgram, (std::vector<int>{5, 2}));
    bar().setFillAmount(1.0f);
    EXPECT_EQ(playOffered(), 5);
    EXPECT_NEAR(bar().fillAmount(), 0.75f, 1e-5f);
    EXPECT_EQ(playOffered(), 2);
    // The bar goes 1.0, 0.75, 0.25: the larger step of 0.5 comes with the last valid kind, not
    // with the seventh finish. After it the board goes over to a full program of seven.
    EXPECT_NEAR(bar().fillAmount(), 0.25f, 1e-5f) << "the second finish ends the cycle";
    EXPECT_EQ(board().index, 0);
    EXPECT_EQ(board().questProgram.size(), 7u);
}

TEST_F(QuestBoard, TheStartTriggerStopsThePlayersControllerNotTheEnteringBody) {
    begin();
    FirstPersonController& player = component<FirstPersonController>("PlayerController");
    // Set by hand so that its clearing can be seen.
    player.isrun = true;
    startOffered();
    EXPECT_FALSE(player.isrun);
    EXPECT_FALSE(sim.active("Offers/Offer4")) << "the start trigger goes";
}

// This quest needs no action from the player: it still runs after 19.5 s and is won by 20.5 s,
// which brackets a wait of 20 s. Control must return with the win.
TEST_F(QuestBoard, TheWaitingQuestTakesAwayControlAndWinsAfterItsTime) {
    begin(2, [&] { board().questProgram = {3}; });
    const kz::Vector3 offer = object("Offers/Offer3").transform().position();
    const kz::Vector3 place0 = object("Places/Place0").transform().position();
    const kz::Vector3 place1 = object("Places/Place1").transform().position();
    EXPECT_TRUE(offer == place0 || offer == place1) << "the offer stands at one of its places";
    startOffered();
    EXPECT_FALSE(sim.active("PlayerController"));
    sim.advance(19.5);
    EXPECT_TRUE(board().questRunning());
    sim.advance(1.0);
    EXPECT_FALSE(board().questRunning());
    EXPECT_TRUE(sim.active("PlayerController"));
    EXPECT_EQ(score(), 1);
}

// Check1 is touched too early first and must not move the index. After the proper order the quest
// object is shown again by hand, since the reset to Check0 has to be in place for the next run.
TEST_F(QuestBoard, TheCheckpointRunFinishesOnTheLastAndLeavesTheFirstShown) {
    begin(2, [&] { board().questProgram = {2}; });
    startOffered();
    touch("Player", "Quests/Quest2/Check1");
    EXPECT_EQ(component<WaypController>("Quests/Quest2").index, 0) << "only the shown checkpoint counts";
    touch("Player", "Quests/Quest2/Check0");
    EXPECT_FALSE(sim.active("Quests/Quest2/Check0"));
    EXPECT_TRUE(sim.active("Quests/Quest2/Check1"));
    touch("Player", "Quests/Quest2/Check1");
    touch("Player", "Quests/Quest2/Check2");
    EXPECT_FALSE(board().questRunning());
    EXPECT_EQ(component<kz::AudioSource>("Quests/Quest2").playCount(), 3) << "the last checkpoint sounds too";
    object("Quests/Quest2").setActive(true);
    EXPECT_TRUE(sim.active("Quests/Quest2/Check0")) << "the next run starts at the first checkpoint";
    EXPECT_FALSE(sim.active("Quests/Quest2/Check2"));
}

// Uses no fixture, because the load itself has to fail. The message must name the file, the object
// and both mismatched lists, so that whoever edits the scene can find them.
TEST(QuestChooser, ListsThatDoNotPairUpAreALoadError) {
    kz::SimWorld w = kz::SimWorld::load("tests/village/fixtures/quests_bad_chooser.json", 1);
    EXPECT_FALSE(w.ok());
    EXPECT_NE(w.errors().find("quests_bad_chooser.json"), std::string::npos) << w.errors();
    EXPECT_NE(w.errors().find("chooser"), std::string::npos) << w.errors();
    EXPECT_NE(w.errors().find("randomQuestClick.timers"), std::string::npos) << w.errors();
    EXPECT_NE(w.errors().find("randomQuestClick.taptapScripts"), std::string::npos) << w.errors();
}

// A stray finish must leave the score at 0 and the offer in place; otherwise a late call could
// skip a quest.
TEST_F(QuestBoard, AFinishWithNoQuestRunningScoresNothing) {
    begin();
    kz::LogCapture log;
    board().finishQuest();
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(offered(), 4);
    EXPECT_TRUE(log.contains("finishQuest with no quest running is ignored"));
}

class QuestBoardDed : public QuestBoardTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuestBoardDed, TheEncounterPlaysUnderItsCountdownAndHisTriggerComesBack) {
    const int level = GetParam();
    begin(level);
    // His trigger works only while he is not patrolling, and the step lets the change take effect
    // before the touch.
    component<AI>("Ded").patrool = false;
    sim.step();
    touch("Player", "Ded");
    EXPECT_EQ(sim.active("DedScene"), level != 0) << level;
    EXPECT_EQ(sim.active("Ded"), level == 0) << level;
    // At level 0 no encounter has begun, so there is no scene or countdown left to check.
    if (level == 0) return;
    EXPECT_TRUE(controller().questProcess);
    EXPECT_FALSE(sim.active("PlayerController"));
    EXPECT_TRUE(timer("DedScene/Timer").running());
    board().triggerDedActive();
    // The trigger returns three seconds after triggerDedActive: still off at 2.9 s, on again at
    // 3.1 s, with questProcess cleared by then.
    sim.advance(2.9);
    EXPECT_FALSE(sim.active("DedovTrigger"));
    sim.advance(0.2);
    EXPECT_TRUE(sim.active("DedovTrigger"));
    EXPECT_FALSE(controller().questProcess);
}
INSTANTIATE_TEST_SUITE_P(Levels, QuestBoardDed, ::testing::Values(0, 2));

TEST_F(QuestBoard, TheGrandfathersTriggerIsOffWhilePatrolling) {
    begin();
    component<AI>("Ded").patrool = true;
    sim.step();
    touch("Player", "Ded");
    EXPECT_FALSE(sim.active("DedScene"));
}

TEST_F(QuestBoard, TheGrandfathersCountdownShowsHisScreen) {
    begin();
    component<AI>("Ded").patrool = false;
    sim.step();
    touch("Player", "Ded");
    // Nobody ends the encounter here, so its countdown runs out within 20.5 s. Death7 must then be
    // the screen, and none of Kuzdra's.
    sim.advance(20.5);
    EXPECT_TRUE(dead());
    EXPECT_TRUE(sim.active("Canvas/Death7"));
    EXPECT_FALSE(kuzdraScreen());
}

}  // namespace
