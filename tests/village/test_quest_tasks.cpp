/*
 * Carries out the single quest tasks in detail: wiping floor spots and wheels, painting patches,
 * hitting targets and tapping through panels. Each test has the board offer one kind, starts it
 * and brings its counter to one short of the goal, to show that the quest still runs before the
 * last action ends it. Finishing goes through the board, which clears the counters and their texts
 * for the next run. The later tests look at the tap panels alone: when a tap counts, how the bar
 * drains and which target counts are accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/color.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "player/shooting_script.h"
#include "quest_board_test.h"
#include "village/grass_manager.h"
#include "village/kolesa_schet.h"
#include "village/quest1_poly.h"
#include "village/random_quest_click.h"
#include "village/schet_kills.h"
#include "village/taptap_script.h"

namespace {

using quest_test::QuestBoardTest;

class QuestTasks : public QuestBoardTest {
protected:
    // The board offers `program`, and the tap quest is always the chain of two panels.
    void beginWith(std::vector<int> program) {
        // The callback changes the scene before the board offers anything. The program is captured
        // by reference, so it can be moved out of the parameter.
        begin(2, [&] {
            board().questProgram = std::move(program);
            randomQuestClick& chooser = component<randomQuestClick>("Quests/Quest1/Chooser");
            // The four lists belong together entry by entry and are cut to the same length; lists
            // that do not pair up are an error.
            chooser.qclick.resize(1);
            chooser.cliclpanel.resize(1);
            chooser.timers.resize(1);
            chooser.taptapScripts.resize(1);
        });
    }
    bool boxOn(const std::string& path) { return component<kz::BoxCollider>(path).enabled(); }
    kz::Color colour(const std::string& path) { return component<kz::MeshRenderer>(path).material().color; }
};

// Spots 0 to 9 count, while 10 and 11 only make the sound. Nine counted spots must leave the quest
// running, and repeating Spot8 must not stand in for the tenth.
TEST_F(QuestTasks, TheTenthCountingFloorSpotFinishesTheFloorQuest) {
    beginWith({0});
    startOffered();
    EXPECT_TRUE(sim.active("Quests/Quest0/Mop"));
    Quest1Poly& floor = component<Quest1Poly>("Counters/Floor");

    // Spots marked only `second` re-check and sound, but never count.
    touch("Quests/Quest0/Mop", "Quests/Quest0/Spot10");
    touch("Quests/Quest0/Mop", "Quests/Quest0/Spot11");
    EXPECT_EQ(floor.count1, 0);
    EXPECT_TRUE(component<kz::AudioSource>("Counters/Floor").isPlaying());

    for (int i = 0; i < 9; ++i) touch("Quests/Quest0/Mop", "Quests/Quest0/Spot" + std::to_string(i));
    EXPECT_EQ(floor.count1, 9);
    EXPECT_EQ(text("Canvas/FloorCount"), "9");
    EXPECT_TRUE(board().questRunning());

    // A wiped spot is off at once and gone half a second later, so wiping it again counts nothing.
    EXPECT_FALSE(boxOn("Quests/Quest0/Spot8"));
    touch("Quests/Quest0/Mop", "Quests/Quest0/Spot8");
    EXPECT_EQ(floor.count1, 9);
    sim.advance(0.6);
    EXPECT_FALSE(sim.active("Quests/Quest0/Spot8"));

    touch("Quests/Quest0/Mop", "Quests/Quest0/Spot9");
    EXPECT_FALSE(board().questRunning());
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(floor.count1, 0) << "the board clears the count";
    EXPECT_EQ(text("Canvas/FloorCount"), "0");
    EXPECT_FALSE(sim.active("Quests/Quest0/Mop"));
}

// Three wheels leave the quest running at a count of 3. The fourth ends it, so the count is
// already back to 0 when it is read.
TEST_F(QuestTasks, TheFourthWheelSpotFinishesTheWheelQuest) {
    beginWith({6});
    startOffered();
    for (int i = 0; i < 3; ++i) touch("Quests/Quest6/Rag", "Quests/Quest6/Wheel" + std::to_string(i));
    EXPECT_EQ(component<kolesaSchet>("Counters/Wheels").count, 3);
    EXPECT_EQ(text("Canvas/WheelCount"), "3");
    EXPECT_TRUE(board().questRunning());
    touch("Quests/Quest6/Rag", "Quests/Quest6/Wheel3");
    EXPECT_FALSE(board().questRunning());
    EXPECT_EQ(component<kolesaSchet>("Counters/Wheels").count, 0);
    EXPECT_FALSE(sim.active("Quests/Quest6/Rag"));
}

// The patches are hidden with their quest until it starts: they are collected then, on every run.
TEST_F(QuestTasks, TheFiftySixthPatchFinishesTheGrassQuestOnEveryRun) {
    beginWith({4, 0, 1, 2, 3, 5, 6});
    // The first run comes at once. After it the loop plays the other six kinds and goes on into
    // the shuffled cycle until kind 4 is offered again. A list that was not rebuilt would then
    // hold 112 patches, and patches that were not reset would still be white with their colliders
    // off.
    for (int run = 1; run <= 2; ++run) {
        while (offered() != 4) playOffered();
        startOffered();
        EXPECT_EQ(component<GrassManager>("Counters/Grass").grassobj.size(), 56u) << "run " << run;
        EXPECT_EQ(colour("Quests/Quest4/Patch0"), kz::Color::black()) << "run " << run;
        EXPECT_TRUE(boxOn("Quests/Quest4/Patch0")) << "run " << run;
        for (int i = 0; i < 55; ++i) touch("Quests/Quest4/Brush", "Quests/Quest4/Patch" + std::to_string(i));
        EXPECT_EQ(component<GrassManager>("Counters/Grass").grassCount, 55) << "run " << run;
        EXPECT_EQ(colour("Quests/Quest4/Patch0"), kz::Color::white()) << "run " << run;
        EXPECT_FALSE(boxOn("Quests/Quest4/Patch0")) << "run " << run;
        EXPECT_TRUE(board().questRunning()) << "run " << run;
        touch("Quests/Quest4/Brush", "Quests/Quest4/Patch55");
        EXPECT_FALSE(board().questRunning()) << "run " << run;
        EXPECT_EQ(text("Canvas/GrassCount"), "0") << "run " << run;
    }
}

// Seven different targets are needed. The second shot at Target0 must leave the count at 6, so
// hitting one target repeatedly cannot finish the quest.
TEST_F(QuestTasks, TheSeventhTargetHitFinishesTheShootingQuest) {
    beginWith({5});
    startOffered();
    ShootingScript& gun = component<ShootingScript>("Gun");
    EXPECT_EQ(gun.ammo, QuestManager::kTargetAmmo);
    EXPECT_EQ(text("Canvas/Ammo"), "8");
    EXPECT_TRUE(gun.shoot);
    EXPECT_EQ(component<kz::Animator>("Quests/Quest5/Target0").currentStateName(), "idle");

    for (int i = 0; i < 6; ++i) shoot("Quests/Quest5/Target" + std::to_string(i));
    EXPECT_EQ(component<SchetKills>("Counters/Kills").kills, 6);
    EXPECT_EQ(text("Canvas/KillCount"), "6");
    EXPECT_EQ(component<kz::Animator>("Quests/Quest5/Target0").currentStateName(), "hit");
    EXPECT_EQ(sim.world().findGameObjectsWithTag("bullet").size(), 0u) << "a bullet that hits is used up";

    // A target counts once.
    shoot("Quests/Quest5/Target0");
    EXPECT_EQ(component<SchetKills>("Counters/Kills").kills, 6);
    EXPECT_TRUE(board().questRunning());

    shoot("Quests/Quest5/Target6");
    EXPECT_FALSE(board().questRunning());
    EXPECT_EQ(component<SchetKills>("Counters/Kills").kills, 0);
    EXPECT_EQ(text("Canvas/KillCount"), "0");
}

TEST_F(QuestTasks, TheTapChainMovesOnRestartsItsOwnCountdownAndFinishesTwoSecondsLater) {
    beginWith({1});
    startOffered();
    ASSERT_TRUE(sim.active("Canvas/TapQuest0/PanelA"));
    TimerMiss& own = timer("Quests/Quest1/TapTimer0");
    TimerMiss& other = timer("Quests/Quest1/TapTimer1");
    EXPECT_TRUE(own.running());
    // This makes the test meaningful: a chain that restarted TimerMiss::instance would start the
    // other countdown and leave its own running on.
    EXPECT_EQ(TimerMiss::instance.get(), &other) << "the countdown that registered last is another one";

    taptapScript& a = component<taptapScript>("Canvas/TapQuest0/PanelA");
    sim.advance(5.5);
    // 45 seconds less five ticks, so the later "0:45" can only come from a restart.
    EXPECT_EQ(clock("tap0"), "00:40");
    countTap(a);
    countTap(a);
    EXPECT_EQ(text("Canvas/TapQuest0/PanelA/Count"), "2");
    EXPECT_TRUE(sim.active("Canvas/TapQuest0/PanelA"));
    countTap(a);
    EXPECT_FALSE(sim.active("Canvas/TapQuest0/PanelA"));
    EXPECT_TRUE(sim.active("Canvas/TapQuest0/PanelB"));
    EXPECT_EQ(clock("tap0"), "0:45") << "the quest's own countdown starts over";
    EXPECT_FALSE(other.running());

    taptapScript& b = component<taptapScript>("Canvas/TapQuest0/PanelB");
    for (int i = 0; i < 3; ++i) countTap(b);
    EXPECT_FALSE(sim.active("Canvas/TapQuest0/PanelB")) << "the last panel goes at once";
    EXPECT_TRUE(board().questRunning());
    // The two waits bracket the delay of two seconds: the quest still runs at 1.9 s and is
    // finished at 2.1 s.
    sim.advance(1.9);
    EXPECT_TRUE(board().questRunning());
    sim.advance(0.2);
    EXPECT_FALSE(board().questRunning());
    EXPECT_EQ(score(), 1);
    EXPECT_FALSE(own.running());
}

TEST_F(QuestTasks, ATapChainsSecondRunStartsEveryPanelFromNothing) {
    // The same kind twice in a row, so the second run meets the panels just as the first one left
    // them.
    beginWith({1, 1});
    playOffered();
    startOffered();
    EXPECT_TRUE(sim.active("Canvas/TapQuest0/PanelA"));
    EXPECT_EQ(component<taptapScript>("Canvas/TapQuest0/PanelA").count, 0);
    tapUntilDone();
    EXPECT_EQ(score(), 2);
}

TEST_F(QuestTasks, ATapCountsOnlyAboveNinetyFivePercentAndDropsTheBarBack) {
    beginWith({1});
    startOffered();
    taptapScript& a = component<taptapScript>("Canvas/TapQuest0/PanelA");
    kz::Image& bar = component<kz::Image>("Canvas/TapQuest0/PanelA/Bar");
    // With nothing added by the click, the bar is compared at exactly kFull, which shows that the
    // limit itself is excluded. With 0.5 the click lifts the bar past it, so the addition comes
    // before the comparison.
    a.barPlus = 0.0f;
    bar.setFillAmount(taptapScript::kFull);
    a.clickZombie();
    EXPECT_EQ(a.count, 0) << "exactly 0.95 does not count";
    a.barPlus = 0.5f;
    a.clickZombie();
    EXPECT_EQ(a.count, 1);
    EXPECT_FLOAT_EQ(bar.fillAmount(), taptapScript::kAfterCount);
    EXPECT_TRUE(component<kz::Animator>("Canvas/TapQuest0/PanelA/Bar").GetBool("push"));
}

TEST_F(QuestTasks, TheBarDrainsAtOneRateHoweverOftenItsDrainStarts) {
    beginWith({1});
    startOffered();
    sim.step();
    taptapScript& a = component<taptapScript>("Canvas/TapQuest0/PanelA");
    kz::Image& bar = component<kz::Image>("Canvas/TapQuest0/PanelA/Bar");
    // Several starts in a row must leave one drain running. If they added up, the bar would be
    // empty well before the check.
    a.obnull();
    a.startFroggy();
    a.startFroggy();
    bar.setFillAmount(1.0f);
    // Ends midway between the fifth and the sixth drain, so small differences in timing do not
    // change the count: 1.0 - 5 x 0.1 = 0.5.
    sim.advance(0.55);
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 1e-4f) << "five drains of 0.1";
}

class QuestTasksTargets : public QuestTasks, public ::testing::WithParamInterface<int> {};

TEST_P(QuestTasksTargets, ATargetCountOfZeroOrLessCountsAsOne) {
    beginWith({1});
    taptapScript& a = component<taptapScript>("Canvas/TapQuest0/PanelA");
    // Set after the scene has started but before the quest does. With 0 or -3 a single counted tap
    // must open the next panel, so the panel neither passes without a tap nor blocks the chain.
    a.count_targ = GetParam();
    startOffered();
    countTap(a);
    EXPECT_TRUE(sim.active("Canvas/TapQuest0/PanelB"));
    EXPECT_EQ(a.count, 1);
}
INSTANTIATE_TEST_SUITE_P(Targets, QuestTasksTargets, ::testing::Values(0, -3));

}  // namespace
