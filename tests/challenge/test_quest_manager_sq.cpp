/*
 * Drives the series' quest manager through a simulated world built from a fixture scene. Each test
 * seeds the store, steps the world so that the manager starts from those values, then acts through
 * named calls, panels or the manager's instance. Results are read back from the store, from which
 * objects are active, and from QuestManagerSq::instance. The order matters: store values that
 * should shape the start go in before the first step, and timed effects need frames to run before
 * they are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "challenge/quest_manager_sq.h"
#include "challenge_test.h"
#include "platform/ads/simulated_ads.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/ui/toggle.h"
#include "shell/reward_deal.h"

namespace {

using challenge_test::call;
using challenge_test::fixture;
using challenge_test::interstitials;
using challenge_test::text;

// The order carries meaning: position i stands for quest i + 1, which is how activeQuests turns
// names into numbers.
const std::vector<std::string> kQuests = {"Quest1", "Quest2", "Quest3"};

// Counts active hearts without telling which ones, so a test that cares which heart went must
// check its name too.
int heartsShown(const kz::SimWorld& w) {
    int shown = 0;
    for (const char* heart : {"Heart0", "Heart1", "Heart2"}) shown += w.active(heart) ? 1 : 0;
    return shown;
}

// The quest numbers whose objects are active.
std::vector<int> activeQuests(const kz::SimWorld& w) {
    // A list rather than a single number, so comparing it with a one-element vector also fails
    // when two quests are active at once or none is.
    std::vector<int> active;
    for (size_t i = 0; i < kQuests.size(); ++i)
        if (w.active(kQuests[i])) active.push_back(static_cast<int>(i) + 1);
    return active;
}

// Enters the series with these lives, the video life still available or not, at a stored quest.
void enter(kz::SimWorld& w, int hp, int canReward = 1, int save = 1) {
    // Written before the step because the manager picks its quest, hearts and buttons from the
    // store in that first frame.
    w.store().setInt("hp", hp);
    w.store().setInt("canreward", canReward);
    w.store().setInt("save", save);
    w.step();
}

// Shows the first quest's fail panel, whose life taker runs on its first frame.
void loseQuest(kz::SimWorld& w) {
    // Needs the series to be at quest 1: the panel sits under Quest1, so callers leave save at its
    // default.
    w.find("Quest1/FailPanel")->setActive(true);
    w.step();
}

TEST(SeriesStart, ActivatesTheStoredQuestOnly) {
    struct Case {
        bool stored;
        int save;
        int expected;
    };
    // The first row writes no save at all, so its 0 is unused and quest 1 has to come from the
    // manager's own default.
    for (const Case c : {Case{false, 0, 1}, Case{true, 1, 1}, Case{true, 2, 2}, Case{true, 3, 3}}) {
        kz::SimWorld w = fixture("series.json");
        if (c.stored) w.store().setInt("save", c.save);
        w.step();
        EXPECT_EQ(activeQuests(w), std::vector<int>{c.expected}) << "save " << c.save;
        EXPECT_EQ(QuestManagerSq::instance->questIndex, c.expected);
        EXPECT_EQ(QuestManagerSq::instance->playersLive, 100);
    }
}

// A number no quest carries starts the series over at quest 1, and says so.
TEST(SeriesStart, AStoredQuestOutsideTheRowStartsQuestOne) {
    // 4 is just past the last quest and 0 just below the first; 9 and -2 lie further out on each
    // side.
    for (int save : {4, 9, 0, -2}) {
        kz::LogCapture log;
        kz::SimWorld w = fixture("series.json");
        w.store().setInt("save", save);
        w.step();
        EXPECT_EQ(activeQuests(w), std::vector<int>{1}) << "save " << save;
        // The corrected number is written back, not just used. The fallback of -1 matches no
        // expected value, so a missing key fails the check.
        EXPECT_EQ(w.store().getInt("save", -1), 1) << "save " << save;
        EXPECT_TRUE(log.contains("stored quest " + std::to_string(save))) << "save " << save;
    }
}

// Never a panel without a way on: without lives giving up is always there, and the hint says what is.
TEST(SeriesStart, HeartsAndButtonsFollowTheStoredLives) {
    struct Case {
        int hp;
        int canReward;
        bool retry, reward, giveUp, giveUpDop, rewardHint, lostHint;
    };
    // With lives left, canreward changes nothing, as the first two rows show. At 0 lives it
    // decides whether the video and its hint appear or the lost hint does.
    for (const Case c : {Case{3, 1, true, false, false, true, false, false},
                         Case{1, 0, true, false, false, true, false, false},
                         Case{0, 1, false, true, true, false, true, false},
                         Case{0, 0, false, false, true, false, false, true}}) {
        kz::SimWorld w = fixture("series.json");
        enter(w, c.hp, c.canReward);
        SCOPED_TRACE("hp " + std::to_string(c.hp) + " canreward " + std::to_string(c.canReward));
        EXPECT_EQ(heartsShown(w), c.hp);
        EXPECT_EQ(w.active("Retry"), c.retry);
        EXPECT_EQ(w.active("Reward"), c.reward);
        EXPECT_EQ(w.active("GiveUp"), c.giveUp);
        EXPECT_EQ(w.active("GiveUpDop"), c.giveUpDop);
        EXPECT_EQ(w.active("RewardHint"), c.rewardHint);
        EXPECT_EQ(w.active("LostHint"), c.lostHint);
    }
}

TEST(Lives, ALostQuestTakesALifeAndTheHeartGoesAfterItsAnimation) {
    kz::SimWorld w = fixture("series.json");
    enter(w, 3);
    loseQuest(w);
    EXPECT_EQ(w.store().getInt("hp", -1), 2);
    EXPECT_TRUE(w.active("Retry"));
    EXPECT_EQ(heartsShown(w), 3);  // The heart stays while its animation starts
    // The stored life drops at once, but the heart goes somewhere between 0.6 and 0.8 s later. The
    // highest heart goes first: from 3 to 2 it is Heart2.
    w.advance(0.6);
    EXPECT_EQ(heartsShown(w), 3);
    w.advance(0.2);
    EXPECT_EQ(heartsShown(w), 2);
    EXPECT_FALSE(w.active("Heart2"));
    EXPECT_EQ(w.find("HeartsAnim")->getComponent<kz::Animator>()->currentStateName(), "play");
}

TEST(Lives, TheFailPanelTakesOneLifePerShowing) {
    kz::SimWorld w = fixture("series.json");
    enter(w, 3);
    loseQuest(w);
    // The panel stays up for two seconds of frames; a life taken on each of them would soon bring
    // 3 down to 0.
    w.advance(2.0);
    EXPECT_EQ(w.store().getInt("hp", -1), 2);
}

TEST(Lives, TheLastLifeOffersTheVideoBesideGivingUpThenOnlyGivingUp) {
    kz::SimWorld w = fixture("series.json");
    enter(w, 1, 1);
    loseQuest(w);
    EXPECT_EQ(w.store().getInt("hp", -1), 0);
    EXPECT_TRUE(w.active("Reward"));
    EXPECT_TRUE(w.active("GiveUp"));
    EXPECT_FALSE(w.active("Retry"));
    EXPECT_FALSE(w.active("GiveUpDop"));

    // A video closed early grants nothing and leaves both ways open.
    w.world().service<kz::SimulatedAds>().setRewardedOutcome(kz::RewardedOutcome::Skipped);
    call(w, "SeriesLife", "RewardDeal.ShowRewardAds");
    w.advance(1.0);
    EXPECT_EQ(w.store().getInt("hp", -1), 0);
    EXPECT_TRUE(w.active("Reward"));
    EXPECT_TRUE(w.active("GiveUp"));

    // The video's life comes through the series' reward button.
    w.world().service<kz::SimulatedAds>().setRewardedOutcome(kz::RewardedOutcome::Finished);
    call(w, "SeriesLife", "RewardDeal.ShowRewardAds");
    w.advance(1.0);
    EXPECT_EQ(w.store().getInt("hp", -1), 1);
    // Finishing the video spends the offer, so when this life is lost too, only giving up remains.
    EXPECT_EQ(w.store().getInt("canreward", -1), 0);
    EXPECT_TRUE(w.active("Retry"));
    EXPECT_TRUE(w.active("GiveUpDop"));
    EXPECT_FALSE(w.active("Reward"));
    EXPECT_FALSE(w.active("RewardHint"));
    EXPECT_FALSE(w.active("GiveUp"));
    EXPECT_EQ(heartsShown(w), 1);

    // Called directly because the fail panel is still showing from the first loss and takes just
    // one life per showing.
    QuestManagerSq::instance->hpLose();
    w.advance(1.0);
    EXPECT_EQ(w.store().getInt("hp", -1), 0);
    EXPECT_TRUE(w.active("GiveUp"));
    EXPECT_TRUE(w.active("LostHint"));
    EXPECT_FALSE(w.active("Retry"));
    EXPECT_FALSE(w.active("GiveUpDop"));
    EXPECT_EQ(heartsShown(w), 0);
}

TEST(Lives, AVideoGivesOneLifeHoweverOftenItReportsTheFinish) {
    kz::SimWorld w = fixture("series.json");
    enter(w, 0, 1);
    call(w, "SeriesLife", "RewardDeal.ShowRewardAds");
    w.step();
    // A second finish report on top of the simulated advert's own. If both counted, hp would go
    // from 0 to 2 instead of 1.
    w.find("SeriesLife")->getComponent<RewardDeal>()->onRewardedVideoFinished(1, "reward");
    w.advance(1.0);
    EXPECT_EQ(w.store().getInt("hp", -1), 1);
    EXPECT_EQ(QuestManagerSq::instance->HP, 1);
}

TEST(Lives, LivesNeverGoBelowNone) {
    kz::SimWorld w = fixture("series.json");
    enter(w, 0, 0);
    QuestManagerSq::instance->hpLose();
    w.advance(1.0);
    EXPECT_EQ(w.store().getInt("hp", -1), 0);
}

TEST(Retry, ReloadsTheSceneAfterItsShortWaitWithAnAdvert) {
    kz::SimWorld w = fixture("series.json");
    enter(w, 2);
    kz::LogCapture log;
    call(w, "Series", "QuestManagerSq.restartQuest");
    EXPECT_EQ(interstitials(w), 0);  // Not before its short wait
    w.advance(0.05);
    EXPECT_EQ(interstitials(w), 1);
    // The fixture comes back afresh from its file.
    EXPECT_EQ(w.scenes().loadCount(), 2);
    // Retrying costs nothing itself, and the stored lives outlast the scene reload.
    EXPECT_EQ(w.store().getInt("hp", -1), 2);
}

TEST(GiveUp, OpensTheDifficultyPanelAtNormalThenResetsTheSeries) {
    kz::SimWorld w = fixture("series.json");
    // Each value differs from what the reset writes, so every change shows: hp 0 to 3, canreward 0
    // to 1, save 3 to 1.
    enter(w, 0, 0, 3);
    call(w, "Series", "QuestManagerSq.loseGame");
    EXPECT_TRUE(w.active("DifficultyPanel"));
    EXPECT_TRUE(w.find("DifficultyPanel/Normal")->getComponent<kz::Toggle>()->isOn());
    // Opening the panel already stores level 1 for Normal, and switching to Hard stores 2 right
    // away, before the series is reset.
    EXPECT_EQ(w.store().getInt("sl", -1), 1);

    w.find("DifficultyPanel/Hard")->getComponent<kz::Toggle>()->setIsOn(true);
    EXPECT_EQ(w.store().getInt("sl", -1), 2);

    kz::LogCapture log;
    call(w, "Series", "QuestManagerSq.startLoseGame");
    EXPECT_EQ(interstitials(w), 1);
    EXPECT_EQ(w.store().getInt("hp", -1), 3);
    EXPECT_EQ(w.store().getInt("save", -1), 1);
    EXPECT_EQ(w.store().getInt("canreward", -1), 1);
    EXPECT_EQ(w.store().getInt("new", -1), 1);
    EXPECT_EQ(w.store().getInt("sl", -1), 2);  // The chosen level stays
    // The store is reset within the call itself; the reload is checked only after this step.
    w.step();
    EXPECT_EQ(w.scenes().loadCount(), 2) << "the series starts afresh";
}

TEST(Win, ReportsThePlayersLeftAndTheQuestOnBothPanels) {
    kz::SimWorld w = fixture("series.json");
    enter(w, 3, 1, 2);
    // 32 differs from the starting count of 100, so a count that was never passed on would show.
    call(w, "Series", "QuestManagerSq.connectTexts", kz::Value(32));
    EXPECT_EQ(QuestManagerSq::instance->playersLive, 32);
    EXPECT_EQ(text(w, "WinPanel/Players"), "32");
    EXPECT_EQ(text(w, "WinPanel/Quest"), "2");
    EXPECT_EQ(text(w, "FailQuest"), "2");
}

TEST(Win, ALossShowsTheQuestOnTheFailPanelOnly) {
    kz::SimWorld w = fixture("series.json");
    enter(w, 3, 1, 3);
    call(w, "Series", "QuestManagerSq.connectTextsGover");
    EXPECT_EQ(text(w, "FailQuest"), "3");
    EXPECT_EQ(text(w, "WinPanel/Players"), "");
}

TEST(Win, NextQuestAdvancesTheStoredQuestAndTheBestOnlyGrows) {
    struct Case {
        int save;
        int maxq;
        int expectedMax;
    };
    // The best becomes the larger of maxq and save + 1: save 1 with maxq 1 gives 2, while maxq 3
    // stays 3.
    for (const Case c : {Case{1, 1, 2}, Case{1, 3, 3}, Case{2, 2, 3}}) {
        kz::SimWorld w = fixture("series.json");
        w.store().setInt("save", c.save);
        w.store().setInt("maxq", c.maxq);
        w.step();
        // Shown first, so that the later check proves nextQuest hides it.
        w.find("WinPanel")->setActive(true);
        call(w, "Series", "QuestManagerSq.nextQuest");
        SCOPED_TRACE("save " + std::to_string(c.save) + " maxq " + std::to_string(c.maxq));
        EXPECT_EQ(activeQuests(w), std::vector<int>{c.save + 1});
        EXPECT_EQ(QuestManagerSq::instance->questIndex, c.save + 1);
        EXPECT_FALSE(w.active("WinPanel"));
        EXPECT_EQ(w.store().getInt("save", -1), c.save + 1);
        EXPECT_EQ(w.store().getInt("maxq", -1), c.expectedMax);
    }
}

TEST(Win, NextQuestOnTheLastQuestStaysAndWarns) {
    kz::SimWorld w = fixture("series.json");
    enter(w, 3, 1, 3);
    w.find("WinPanel")->setActive(true);
    // Capture begins after the series has started, so the single warning counted below comes from
    // nextQuest.
    kz::LogCapture log;
    call(w, "Series", "QuestManagerSq.nextQuest");
    EXPECT_EQ(activeQuests(w), std::vector<int>{3});
    EXPECT_TRUE(w.active("WinPanel"));
    EXPECT_EQ(w.store().getInt("save", -1), 3);
    EXPECT_EQ(log.count(kz::LogLevel::Warning), 1u);
}

// Three rolls in ten ask for an interstitial between quests; seeded, so the count is fixed but not all or
// none.
TEST(Win, SomeQuestChangesShowAnAdvert) {
    int shown = 0;
    const int runs = 60;
    for (int seed = 1; seed <= runs; ++seed) {
        // A fresh world per seed gives each run its own roll, always on the change from quest 1 to
        // quest 2.
        kz::SimWorld w = fixture("series.json", static_cast<uint64_t>(seed));
        w.step();
        call(w, "Series", "QuestManagerSq.nextQuest");
        shown += interstitials(w);
    }
    // About 18 of 60 are expected at three in ten; the strict bounds accept 7 to 29.
    EXPECT_GT(shown, runs / 10);
    EXPECT_LT(shown, runs / 2);
}

}  // namespace
