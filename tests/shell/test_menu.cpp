/*
 * Drives the menus, the records panel and the end of a series through their handlers, and checks
 * what ends up in the store, on screen and as the active scene. Most tests load a fixture, write
 * store keys, run one step so that the components start from those keys, and then use call to
 * invoke a handler by object and method name. A scene change asked for by a handler is looked at
 * after a further step. The keys hp, save, new and canreward describe the series under way, and a
 * reset puts them back to 3, 1, 1 and 1; sl holds the difficulty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/store.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"
#include "shell/achiv_cheker.h"
#include "shell_test.h"

namespace {

using shell_test::call;
using shell_test::fixture;
using shell_test::interstitials;
using shell_test::text;

// Counts the active hearts without saying which ones they are, so a test that cares about a
// certain heart has to ask for it by name.
int heartsShown(const kz::SimWorld& w) {
    int shown = 0;
    for (const char* heart : {"Heart0", "Heart1", "Heart2"}) shown += w.active(heart) ? 1 : 0;
    return shown;
}

// Lives menu: hearts and buttons by the stored lives.
TEST(LivesMenu, HeartsFollowTheStoredLives) {
    for (int hp : {0, 1, 2, 3}) {
        kz::SimWorld w = fixture("lives_menu.json");
        // Written between the load and the first step, so the menu already finds the value when it
        // fills itself.
        w.store().setInt("hp", hp);
        w.step();
        EXPECT_EQ(heartsShown(w), hp) << "hp " << hp;
        // The count alone would accept any heart for hp 1; this ties the first life to Heart0.
        EXPECT_TRUE(w.active("Heart0") == (hp > 0)) << "hp " << hp;
    }
}

TEST(LivesMenu, OutOfLivesOffersTheVideoOnlyWhileTheRewardIsLeft) {
    struct Case {
        int canReward;
        bool rewardShown;
    };
    // Both cases have no lives left and a series at save 2, so only canreward differs. Continue
    // stays hidden and GiveUp stays on offer in both.
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        kz::SimWorld w = fixture("lives_menu.json");
        w.store().setInt("hp", 0);
        w.store().setInt("save", 2);
        w.store().setInt("canreward", c.canReward);
        w.step();
        EXPECT_EQ(w.active("Reward"), c.rewardShown) << "canreward " << c.canReward;
        EXPECT_FALSE(w.active("Continue"));
        EXPECT_TRUE(w.active("GiveUp"));
    }
}

// Giving up a series that is where a reset leaves it would only reload the menu.
TEST(LivesMenu, GivingUpIsOfferedOnlyWhileASeriesIsUnderWay) {
    struct Case {
        // When false, the keys save and new are left out of the store and the two numbers below
        // serve only the failure message.
        bool stored;
        int save;
        int isNew;
        int hp;
        bool shown;
    };
    // A series entered by the quick start keeps the fresh keys while it loses lives.
    for (const Case c : {Case{false, 0, 0, 3, false}, Case{true, 1, 1, 3, false}, Case{true, 1, 0, 3, true},
                         Case{true, 3, 1, 3, true}, Case{true, 3, 0, 3, true}, Case{true, 1, 1, 2, true},
                         Case{true, 1, 1, 0, true}}) {
        kz::SimWorld w = fixture("lives_menu.json");
        w.store().setInt("hp", c.hp);
        // Kept at 0 although a reset leaves 1: the case with save 1, new 1 and hp 3 still counts
        // as fresh, so a used-up reward alone does not bring the button up. A higher save, new at
        // 0 or a lost life each does.
        w.store().setInt("canreward", 0);
        if (c.stored) {
            w.store().setInt("save", c.save);
            w.store().setInt("new", c.isNew);
        }
        w.step();
        EXPECT_EQ(w.active("GiveUp"), c.shown) << "save " << c.save << " new " << c.isNew << " hp " << c.hp;
    }
}

TEST(LivesMenu, RecordsShowTheStoredCounts) {
    // recint1 is left out on purpose of the check for Rec1: a count that was never stored shows as
    // 0.
    kz::SimWorld w = fixture("lives_menu.json");
    w.store().setInt("recint0", 2);
    w.store().setInt("recint2", 11);
    w.store().setInt("maxq", 5);
    w.step();
    EXPECT_EQ(text(w, "Rec0"), "2");
    EXPECT_EQ(text(w, "Rec1"), "0");
    EXPECT_EQ(text(w, "Rec2"), "11");
    EXPECT_EQ(text(w, "MaxQuest"), "5");
}

TEST(LivesMenu, PlayOnAFreshSeriesOpensTheDifficultyPanelAtNormal) {
    kz::SimWorld w = fixture("lives_menu.json");
    w.store().setInt("save", 1);
    w.store().setInt("new", 1);
    w.step();
    call(w, "Menu", "HPmenuManag.playGame");
    EXPECT_FALSE(w.active("DifficultyPanel"));  // Not before its short wait
    // The panel comes up after a short wait, which two steps are enough to cover.
    w.step(2);
    EXPECT_TRUE(w.active("DifficultyPanel"));
    EXPECT_TRUE(w.find("DifficultyPanel/Normal")->getComponent<kz::Toggle>()->isOn());
    // The default of -1 is a value the menu does not store here, so a missing key fails the check
    // and is not taken for a stored 0 or 1. The other reads with a negative default work the same
    // way.
    EXPECT_EQ(w.store().getInt("sl", -1), 1);
    EXPECT_EQ(w.store().getInt("new", -1), 0);
    EXPECT_EQ(interstitials(w), 1);
    // A fresh series stays in the menu so that the player can choose a level; only the fixture's
    // own load is counted.
    EXPECT_EQ(w.scenes().loadCount(), 1) << "only the fixture itself";
}

TEST(LivesMenu, PlayOnASeriesUnderWayLoadsTheSeries) {
    struct Case {
        int save;
        int isNew;
    };
    // Each case differs from a fresh series, save 1 with new 1, in at least one of the two keys.
    // That is enough to skip the difficulty panel, and so "sl" is not written either.
    for (const Case c : {Case{1, 0}, Case{3, 1}, Case{3, 0}}) {
        kz::SimWorld w = fixture("lives_menu.json");
        w.store().setInt("save", c.save);
        w.store().setInt("new", c.isNew);
        w.step();
        call(w, "Menu", "HPmenuManag.playGame");
        w.step(3);
        EXPECT_EQ(w.scenes().activeSceneIndex(), 2) << "save " << c.save << " new " << c.isNew;
        EXPECT_EQ(interstitials(w), 1);
        EXPECT_FALSE(w.store().hasKey("sl"));
    }
}

TEST(LivesMenu, TogglesStoreTheLevelThatIsOn) {
    kz::SimWorld w = fixture("lives_menu.json");
    w.step();
    call(w, "Menu", "HPmenuManag.playGame");
    w.step(2);
    // Normal is already on when the panel opens, so it is tried last: by then the store holds 0
    // from Easy, and the expected 1 has to be written anew.
    for (const auto& [toggle, level] : std::vector<std::pair<const char*, int>>{
             {"DifficultyPanel/Hard", 2}, {"DifficultyPanel/Easy", 0}, {"DifficultyPanel/Normal", 1}}) {
        w.find(toggle)->getComponent<kz::Toggle>()->setIsOn(true);
        EXPECT_EQ(w.store().getInt("sl", -1), level) << toggle;
    }
}

TEST(LivesMenu, StartOfAFreshSeriesLoadsSceneOneWithAnAdvert) {
    kz::SimWorld w = fixture("lives_menu.json");
    w.step();
    call(w, "Menu", "HPmenuManag.StartGameNew");
    // The handler goes straight to scene 1, the load being carried out by this step.
    w.step();
    EXPECT_EQ(w.scenes().activeSceneIndex(), 1);
    EXPECT_EQ(interstitials(w), 1);
}

TEST(LivesMenu, GivingUpResetsTheSeriesWithAnAdvert) {
    kz::SimWorld w = fixture("lives_menu.json");
    // The four starting values all differ from what a reset writes, so none of the checks below
    // can pass on a key that was left alone. They run without a step in between, which means the
    // handler itself does the writing.
    w.store().setInt("hp", 0);
    w.store().setInt("save", 4);
    w.store().setInt("canreward", 0);
    w.store().setInt("new", 0);
    w.step();
    call(w, "Menu", "HPmenuManag.loseGame");
    EXPECT_EQ(interstitials(w), 1);
    EXPECT_EQ(w.store().getInt("hp", -1), 3);
    EXPECT_EQ(w.store().getInt("save", -1), 1);
    EXPECT_EQ(w.store().getInt("canreward", -1), 1);
    EXPECT_EQ(w.store().getInt("new", -1), 1);
}

TEST(LivesMenu, ALifeForAVideoBringsBackContinueAndUsesTheRewardUp) {
    kz::SimWorld w = fixture("lives_menu.json");
    w.store().setInt("hp", 0);
    w.step();
    // canreward was not stored, and the video is offered all the same: a missing key counts as a
    // reward still to be had.
    ASSERT_TRUE(w.active("Reward"));
    call(w, "Menu", "HPmenuManag.rewardHP");
    w.step();
    EXPECT_EQ(w.store().getInt("hp", -1), 1);
    EXPECT_EQ(w.store().getInt("canreward", -1), 0);
    EXPECT_TRUE(w.active("Continue"));
    EXPECT_FALSE(w.active("Reward"));
    EXPECT_EQ(heartsShown(w), 1);
}

// Simple menu.
TEST(SimpleMenu, PlayGoesToANewSeriesUntilAQuestIsStored) {
    struct Case {
        bool stored;
        int save;
        int scene;
    };
    // Scene 2 needs a save of at least 1. A missing key, 0 and a negative number all lead to scene
    // 1, the start of a new series.
    for (const Case c :
         {Case{false, 0, 1}, Case{true, 0, 1}, Case{true, -2, 1}, Case{true, 1, 2}, Case{true, 5, 2}}) {
        kz::SimWorld w = fixture("lives_menu.json");
        if (c.stored) w.store().setInt("save", c.save);
        w.step();
        call(w, "Menu", "Menu.StartGame");
        w.step();
        EXPECT_EQ(w.scenes().activeSceneIndex(), c.scene) << "save " << c.save;
        EXPECT_EQ(interstitials(w), 1);
    }
}

TEST(SimpleMenu, SurvivalQuitAndErase) {
    kz::SimWorld w = fixture("lives_menu.json");
    w.store().setInt("money", 12);
    w.store().setFloat("sensivitySliderSensivitySetup", 1.5f);
    w.step();
    call(w, "Menu", "Menu.Exit");
    // Exit raises a flag that can be read back; the world itself goes on running, so the handlers
    // after it can be tested in the same scene.
    EXPECT_TRUE(kz::Application::quitRequested());
    call(w, "Menu", "Menu.del");
    // Erasing clears the whole store, the slider's setting as well as the money.
    EXPECT_TRUE(w.store().keys().empty());
    call(w, "Menu", "Menu.SURVIVAL");
    w.step();
    EXPECT_EQ(w.scenes().activeSceneIndex(), 2);
}

// Records panel.
TEST(RecordsPanel, TimesHaveTwoDigitsAtLeast) {
    // A zero is put in front of numbers below 10 only; 125 is neither cut nor padded.
    for (const auto& [value, shown] : std::vector<std::pair<int, std::string>>{
             {5, "05"}, {0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {12, "12"}, {125, "125"}})
        EXPECT_EQ(AchivCheker::twoDigits(value), shown) << value;
}

TEST(RecordsPanel, ShowsTheStoredTimesScoreAndUnlockedButtons) {
    kz::SimWorld w = fixture("records.json");
    w.store().setInt("score", 340);
    w.store().setInt("recmin0", 3);
    w.store().setInt("recsec0", 5);
    w.store().setInt("recsec4", 42);
    // Unlocks the button with the same index: Button1 can be pressed and Button0, whose key is
    // missing, cannot.
    w.store().setInt("slzh1", 1);
    kz::LogCapture log;
    w.step();
    EXPECT_EQ(text(w, "Free"), "340");
    EXPECT_EQ(text(w, "M0"), "03");
    EXPECT_EQ(text(w, "S0"), "05");
    // recmin4 was never stored, so the minutes read as 0 and still get two digits.
    EXPECT_EQ(text(w, "M4"), "00");
    EXPECT_EQ(text(w, "S4"), "42");
    EXPECT_FALSE(w.find("Button0")->getComponent<kz::CanvasGroup>()->interactable);
    EXPECT_TRUE(w.find("Button1")->getComponent<kz::CanvasGroup>()->interactable);
    EXPECT_EQ(log.count(kz::LogLevel::Warning), 0u);
}

// The survival records are read each time their panel shows, so a record set by a run just played is seen.
TEST(RecordsPanel, SurvivalRecordsShowTheStoredBestEachTimeTheyAreShown) {
    kz::SimWorld w = fixture("records.json");
    w.store().setInt("surv1", 7);
    w.step();
    EXPECT_EQ(text(w, "PieBest"), "0");
    EXPECT_EQ(text(w, "HuntBest"), "7");
    w.store().setInt("surv", 12);
    kz::GameObject& pie = *w.find("PieBest");
    // Hiding and showing the label, with a step after each, makes it read the store again; the 12
    // written above is checked only after that.
    pie.setActive(false);
    w.step();
    pie.setActive(true);
    w.step();
    EXPECT_EQ(text(w, "PieBest"), "12");
}

TEST(RecordsPanel, AnUnlockedRecordWithoutAButtonIsReportedNotACrash) {
    kz::SimWorld w = fixture("records.json");
    // The fixture has no button at index 3, so unlocking it leads to the missing entry. The
    // message has to name both the object and the index.
    w.store().setInt("slzh3", 1);
    kz::LogCapture log;
    w.step();
    EXPECT_TRUE(log.contains("\"Records\": AchivCheker.but[3] is missing"));
}

// Difficulty drop-down.
TEST(DifficultyDropDown, ShowsTheStoredLevelWithoutWritingIt) {
    kz::SimWorld w = fixture("records.json");
    w.step();
    EXPECT_EQ(w.find("Dropdown")->getComponent<kz::Dropdown>()->value(), 2);
    // Putting the drop-down on its default of 2 must not count as a choice by the player, so no
    // key may appear.
    EXPECT_FALSE(w.store().hasKey("sl"));
}

TEST(DifficultyDropDown, StoresLevelsZeroToFourAndIgnoresOthers) {
    kz::SimWorld w = fixture("records.json");
    w.store().setInt("sl", 1);
    w.step();
    // The order carries the test: 5 comes right after 4 and -1 right after 0, so an ignored value
    // shows as the one before it still being stored.
    for (const auto& [value, stored] :
         std::vector<std::pair<int, int>>{{4, 4}, {5, 4}, {0, 0}, {-1, 0}, {3, 3}}) {
        call(w, "Slozhnost", "Slozhnost.InputMenu", value);
        EXPECT_EQ(w.store().getInt("sl", -9), stored) << "value " << value;
    }
}

// Level switches.
TEST(LevelSwitches, ShowObjectsByTheStoredDifficulty) {
    struct Case {
        int sl;
        bool badCube;
        // The one object of the three that is shown, or null when the level has none, as for 3 and
        // 4.
        const char* kt;
        bool secret;
    };
    for (const Case c :
         {Case{0, true, "Kt0", false}, Case{1, true, "Kt1", false}, Case{2, false, "Kt2", false},
          Case{3, false, nullptr, true}, Case{4, false, nullptr, true}}) {
        kz::SimWorld w = fixture("records.json");
        w.store().setInt("sl", c.sl);
        kz::LogCapture log;
        w.step();
        EXPECT_EQ(w.active("BadCube"), c.badCube) << "sl " << c.sl;
        // Null is tested before the comparison, because comparing a std::string with a null
        // pointer is undefined.
        for (const char* kt : {"Kt0", "Kt1", "Kt2"})
            EXPECT_EQ(w.active(kt), c.kt && std::string(kt) == c.kt) << "sl " << c.sl << " " << kt;
        EXPECT_EQ(w.active("CubeSecret"), c.secret) << "sl " << c.sl;
        EXPECT_EQ(w.active("CubeEnd"), !c.secret) << "sl " << c.sl;
        // Levels beyond the scene's objects say so, naming the object.
        EXPECT_EQ(log.contains("\"Connect\": ConnectKT.kt has no object for level"), c.kt == nullptr);
    }
}

// End trigger, pause menu and frozen start.
class SeriesEnd : public ::testing::Test {
protected:
    // The scene starts frozen; the tests let it run.
    void SetUp() override {
        w.step();
        // Taken after the first step and before time is let go, as this is the only moment at
        // which the frozen start can be seen.
        frozenAtStart = kz::Time::timeScale();
        call(w, "Pause", "TimeScale0.timeScale1");
    }
    // Moves the object in one jump and runs three steps for the gates to notice. In these tests x
    // 0 is the plain gate, x 30 the gate with the end panel, and x 10 lies outside both, so going
    // there first makes the next visit a new entry.
    void walk(const char* who, float x) {
        w.find(who)->transform().setPosition({x, 0, 0});
        w.step(3);
    }
    kz::SimWorld w = fixture("series_end.json");
    // Starts at a value that is neither frozen nor running, so the check for 0 passes only if
    // SetUp has recorded it.
    float frozenAtStart = -1.0f;
};

TEST_F(SeriesEnd, EveryEntryCountsACompletionPaysAndResetsTheSeries) {
    w.store().setInt("sl", 1);
    w.store().setInt("money", 3);
    w.store().setInt("save", 7);
    w.store().setInt("new", 0);
    walk("Player", 0);
    EXPECT_EQ(w.store().getInt("recint1", -1), 1);
    // The pay is one coin more than the level: level 1 takes the money from 3 to 5, and the second
    // entry takes it to 7.
    EXPECT_EQ(w.store().getInt("money", -1), 5);
    EXPECT_EQ(w.store().getInt("save", -1), 1);
    EXPECT_EQ(w.store().getInt("new", -1), 1);
    EXPECT_EQ(w.store().getInt("hp", -1), 3);
    EXPECT_EQ(w.store().getInt("canreward", -1), 1);
    walk("Player", 10);
    walk("Player", 0);
    EXPECT_EQ(w.store().getInt("recint1", -1), 2);
    EXPECT_EQ(w.store().getInt("money", -1), 7);
    EXPECT_EQ(w.scenes().loadCount(), 1) << "only the fixture itself";
}

TEST_F(SeriesEnd, AGateWithAnEndPanelShowsTheCoinsPaidAndPaysOnce) {
    w.store().setInt("sl", 2);
    w.store().setInt("money", 1);
    walk("Player", 30);
    EXPECT_TRUE(w.active("EndPanel"));
    // The panel shows the 3 coins paid for level 2 and not the new total, which is 1 + 3 = 4.
    EXPECT_EQ(text(w, "EndPanel/Coins"), "3");
    EXPECT_EQ(w.store().getInt("money", -1), 4);
    EXPECT_EQ(w.store().getInt("recint2", -1), 1);
    // The player is still in the scene behind the panel: walking in again pays nothing more.
    walk("Player", 10);
    walk("Player", 30);
    EXPECT_EQ(w.store().getInt("money", -1), 4);
    EXPECT_EQ(w.store().getInt("recint2", -1), 1);
    EXPECT_EQ(w.scenes().loadCount(), 1) << "the panel's button leaves, not the gate";
}

TEST_F(SeriesEnd, DropDownLevelsCountUnderTheirOwnKey) {
    w.store().setInt("sl", 4);
    walk("Player", 0);
    EXPECT_EQ(w.store().getInt("recint4", -1), 1);
    // Money was not stored before, so the 5 coins for level 4 are added to 0.
    EXPECT_EQ(w.store().getInt("money", -1), 5);
}

TEST_F(SeriesEnd, OtherTagsAreIgnored) {
    walk("Stranger", 0);
    // An empty store rules out any write at all, not just a payment, and shows that SetUp leaves
    // no keys behind.
    EXPECT_TRUE(w.store().keys().empty());
}

TEST_F(SeriesEnd, PausingFreezesTimeAndSilencesEverySound) {
    EXPECT_EQ(frozenAtStart, 0.0f);
    EXPECT_EQ(kz::Time::timeScale(), 1.0f);
    call(w, "Pause", "PauseMenu.pauseOn");
    EXPECT_TRUE(w.active("PausePanel"));
    EXPECT_EQ(kz::Time::timeScale(), 0.0f);
    // Looked at without a step in between: time and sound change inside the handler, and do not
    // wait for a frame that frozen time could hold up.
    EXPECT_EQ(kz::AudioListener::volume(), 0.0f);
    call(w, "Pause", "PauseMenu.pauseOff");
    EXPECT_FALSE(w.active("PausePanel"));
    EXPECT_EQ(kz::Time::timeScale(), 1.0f);
    EXPECT_EQ(kz::AudioListener::volume(), 1.0f);
}

TEST_F(SeriesEnd, ExitAndRestartRestoreTimeAndSoundFirst) {
    call(w, "Pause", "PauseMenu.pauseOn");
    call(w, "Pause", "PauseMenu.restart");
    // Checked before the next step, so time and volume are back as soon as the handler returns and
    // not as a result of the scene change.
    EXPECT_EQ(kz::Time::timeScale(), 1.0f);
    EXPECT_EQ(kz::AudioListener::volume(), 1.0f);
    EXPECT_EQ(interstitials(w), 0);
    call(w, "Pause", "PauseMenu.pauseOn");
    call(w, "Pause", "PauseMenu.exit");
    EXPECT_EQ(kz::Time::timeScale(), 1.0f);
    EXPECT_EQ(kz::AudioListener::volume(), 1.0f);
    // The count is still 0 after the restart, so this one advert belongs to the exit.
    EXPECT_EQ(interstitials(w), 1);
    w.step();
    EXPECT_EQ(w.scenes().activeSceneIndex(), 0);
}

}  // namespace
