/*
 * Checks how a death ends a round, and how the village voices and the quest corner behave over
 * time, in scenes loaded from one JSON fixture. A death goes through randomDeath, which shows one
 * of eight screens, hides the interface, puts the zone back and updates the stored best score;
 * once one has run, later calls change nothing. The voice tests run the clock and count the plays
 * of audio sources. Tests that need a fresh scene per case, a prepared store or many seeds load
 * their own SimWorld instead of using the shared sim.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/render/terrain.h"
#include "platform/ui/text.h"
#include "tests/player/scene_test.h"
#include "village/didu_quest_trig.h"
#include "village/dovozu_voice.h"
#include "village/game_controller.h"
#include "village/object_optimize.h"
#include "village/random_death.h"
#include "village/random_voice_lizard.h"

namespace {

class DeathScreens : public kz::test::SceneTest {
protected:
    explicit DeathScreens(uint64_t seed = 5) : SceneTest("tests/village/fixtures/core_deaths.json", seed) {}

    randomDeath& screens() { return component<randomDeath>("Deaths"); }
    GameController& gc() { return component<GameController>("Controller"); }
    // Which of the eight screens show, as "00100000".
    std::string shownScreens() {
        std::string out;
        for (int i = 0; i < 8; ++i) out += sim.active("Canvas/Death" + std::to_string(i)) ? '1' : '0';
        return out;
    }
    // x 0 is inside the optimizing zone and x 20 inside the quest corner, while x 0 with z 50 is
    // outside both.
    void feetAt(float x, float z = 0.0f) {
        object("Feet").transform().setPosition({x, 0.0f, z});
        sim.step(3);
    }
};

TEST_F(DeathScreens, AKuzdraDeathShowsOneOfHisScreensAndPutsTheSceneBack) {
    feetAt(0.0f);  // in the zone: the inside set shows
    ASSERT_TRUE(sim.active("InsideSet"));
    gc().addScore();
    // The upper end of the range is left out, so {0, 3} gives 0, 1 or 2; that is why the digits
    // from index 3 on must be zero.
    screens().deathStart({0, 3});
    const std::string shown = shownScreens();
    EXPECT_EQ(shown.substr(3), "00000");
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '1'), 1) << shown;
    EXPECT_FALSE(sim.active("Canvas/Hud"));
    EXPECT_FALSE(sim.active("InsideSet")) << "the zone is put back";
    EXPECT_TRUE(sim.active("OutsideSet"));
    EXPECT_EQ(component<kz::Text>("Canvas/Score").text, "1");
}

TEST_F(DeathScreens, EveryKuzdraScreenComesUpForSomeSeed) {
    // One digit per screen. The loop ends early once the three have turned up, and forty seeds
    // bound the search.
    std::string seen = "000";
    for (uint64_t seed = 0; seed < 40 && seen != "111"; ++seed) {
        kz::SimWorld w = kz::SimWorld::load("tests/village/fixtures/core_deaths.json", seed);
        ASSERT_TRUE(w.ok()) << w.errors();
        w.step();
        w.find("Deaths")->getComponent<randomDeath>()->deathStart({0, 3});
        for (int i = 0; i < 3; ++i)
            if (w.active("Canvas/Death" + std::to_string(i))) seen[static_cast<size_t>(i)] = '1';
    }
    EXPECT_EQ(seen, "111");
}

TEST_F(DeathScreens, TheBestScoreIsStoredOnlyWhenBeaten) {
    struct Case {
        int stored;
        int score;
        int after;
    };
    // A tie keeps 3 and a lower score keeps 5. {0, 0} must not even create the key, which hasKey()
    // below tells apart from a stored 0.
    const Case cases[] = {{0, 0, 0}, {2, 3, 3}, {3, 3, 3}, {5, 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " then " + std::to_string(c.score));
        kz::SimWorld w = kz::SimWorld::load("tests/village/fixtures/core_deaths.json", 1);
        ASSERT_TRUE(w.ok()) << w.errors();
        // Set before the first step, so the old best is in place when the scene starts running.
        // With nothing stored the key stays absent rather than 0.
        if (c.stored > 0) w.store().setInt("score", c.stored);
        w.step();
        for (int i = 0; i < c.score; ++i) w.find("Controller")->getComponent<GameController>()->addScore();
        // A range with equal ends gives that one screen, so {7, 7} shows Death7 for any seed.
        w.find("Deaths")->getComponent<randomDeath>()->deathStart({7, 7});
        EXPECT_TRUE(w.active("Canvas/Death7"));
        EXPECT_EQ(w.store().getInt("score", 0), c.after);
        EXPECT_EQ(w.store().hasKey("score"), c.stored > 0 || c.score > 0)
            << "an unbeaten best is not written";
    }
}

TEST_F(DeathScreens, TheFirstDeathWins) {
    struct Case {
        const char* name;
        // A lambda without captures converts to this plain function pointer, so each case can
        // carry its own way to die.
        void (*first)(randomDeath&);
        const char* shown;
    };
    const Case cases[] = {
        {"Vare", [](randomDeath& d) { d.deathStartVare(); }, "00001000"},
        {"Reziveved", [](randomDeath& d) { d.deathStartReziveved(); }, "00000100"},
        {"Zozeze", [](randomDeath& d) { d.deathStartZozeze(); }, "00000010"},
        {"Ded",
         [](randomDeath& d) {
             d.deathStart({7, 7});
         },
         "00000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kz::SimWorld w = kz::SimWorld::load("tests/village/fixtures/core_deaths.json", 1);
        ASSERT_TRUE(w.ok()) << w.errors();
        w.step();
        randomDeath& d = *w.find("Deaths")->getComponent<randomDeath>();
        // The point gives a later deathStart() something to store, so the key check below could
        // notice its score steps running.
        w.find("Controller")->getComponent<GameController>()->addScore();
        c.first(d);
        // Read between the first death and the rest, so the check does not depend on whether that
        // first death stores the score itself.
        const bool scoreStored = w.store().hasKey("score");
        // The later calls cover each way to die, the first one's own included, so a repeat is
        // refused whichever way it comes.
        d.deathStart({0, 3});
        d.deathStart({7, 7});
        d.deathStartVare();
        d.deathStartReziveved();
        d.deathStartZozeze();
        std::string shown;
        for (int i = 0; i < 8; ++i) shown += w.active("Canvas/Death" + std::to_string(i)) ? '1' : '0';
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(w.store().hasKey("score"), scoreStored) << "a later death runs no score steps";
        EXPECT_TRUE(d.dead());
    }
}

TEST_F(DeathScreens, AScreenOutsideTheTableIsSkippedWithAWarning) {
    kz::LogCapture log;
    // The table ends at index 7, so 9 shows no screen, but the rest of the death must still run.
    screens().deathStart({9, 9});
    EXPECT_EQ(shownScreens(), "00000000");
    EXPECT_TRUE(log.contains("randomDeath.death has no screen 9 (it has 8)"));
    EXPECT_FALSE(sim.active("Canvas/Hud")) << "the death still hides the interface";
}

TEST_F(DeathScreens, TheZoneSwitchesItsSetsAndTreesWhileThePlayerIsInside) {
    kz::Terrain& ground = component<kz::Terrain>("Ground");
    feetAt(0.0f);
    EXPECT_TRUE(sim.active("InsideSet"));
    EXPECT_FALSE(sim.active("OutsideSet"));
    EXPECT_FLOAT_EQ(ground.treeDistance, ObjectOptimize::kTreeDistanceInside);
    // Leaving has to undo the object sets and the tree distance together.
    feetAt(0.0f, 50.0f);
    EXPECT_FALSE(sim.active("InsideSet"));
    EXPECT_TRUE(sim.active("OutsideSet"));
    EXPECT_FLOAT_EQ(ground.treeDistance, ObjectOptimize::kTreeDistanceOutside);
}

// Requests every frame for two minutes: Dovozu speaks now and then, never twice within 6 s.
TEST_F(DeathScreens, DovozuSaysAtMostOneLineInSixSeconds) {
    DovozuVoice& dovozu = component<DovozuVoice>("Dovozu");
    const kz::AudioSource& aud = component<kz::AudioSource>("Dovozu");
    EXPECT_EQ(DovozuVoice::instance.get(), &dovozu);
    std::vector<double> lines;
    // Plays made while the scene started are not answers to a request, so counting begins from
    // here.
    int played = aud.playCount();
    while (sim.time() < 120.0) {
        dovozu.audPlay();
        sim.step();
        // A rise in the play count marks a new line. Its time is read after the step that played
        // it, so gaps carry some frame rounding, which the 0.05 s allowances below absorb.
        if (aud.playCount() != played) {
            played = aud.playCount();
            lines.push_back(sim.time());
        }
    }
    ASSERT_GE(lines.size(), 3u);
    // With the first line at 3 s and one every 6 s after it, the last fits at 117 s: 3, 9, ... 117
    // makes twenty.
    EXPECT_LE(lines.size(), 20u);
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_GE(lines[i] - lines[i - 1], 6.0 - 0.05) << i;
    EXPECT_GE(lines.front(), 3.0 - 0.05) << "a line comes 3 s after its request";
}

TEST_F(DeathScreens, DovozuHiddenAndShownAgainStillAnswers) {
    DovozuVoice& dovozu = component<DovozuVoice>("Dovozu");
    dovozu.audPlay();
    sim.step();
    // The request is still in its three-second wait when the object is hidden; start must not stay
    // raised because of it.
    object("Dovozu").setActive(false);
    sim.step();
    object("Dovozu").setActive(true);
    sim.step();
    EXPECT_FALSE(dovozu.start);
}

TEST_F(DeathScreens, APursuersVoiceTalksIdlyAndCriesOnceInFourSeconds) {
    randomVoiceLizard& lizard = component<randomVoiceLizard>("Lizard");
    const kz::AudioSource& aud = component<kz::AudioSource>("Lizard");
    EXPECT_EQ(aud.playCount(), 1) << "startTalk says a line at once";
    // Idle lines at 2 s and 4 s join the one said at the start; the extra 0.1 s keeps the count
    // clear of the boundary.
    sim.advance(4.1);
    EXPECT_EQ(aud.playCount(), 3) << "one idle line every 2 s";

    lizard.kickv();
    EXPECT_EQ(aud.playCount(), 4);
    EXPECT_EQ(aud.clip.name(), "hit");
    // Two seconds would also bring an idle line, so a count still at 4 covers both the repeated
    // cry and the muted chatter.
    sim.advance(2.0);
    lizard.kickv();
    EXPECT_EQ(aud.playCount(), 4) << "the second knockdown within 4 s is silent";
    // Six seconds after the cry its four-second block is over and kikplay is down, yet kick still
    // holds the idle lines back.
    sim.advance(4.0);
    EXPECT_EQ(aud.playCount(), 4) << "idle lines are muted until the pursuer gets up";
    EXPECT_FALSE(lizard.kikplay);
    // Lowering kick by hand is the pursuer getting up; one idle interval later a voice line
    // follows.
    lizard.kick = false;
    sim.advance(2.0);
    EXPECT_EQ(aud.playCount(), 5);
    EXPECT_EQ(aud.clip.name(), "voice");
}

TEST_F(DeathScreens, RezivevedScoldsSixCalmVisitsThenOffersHisQuest) {
    DiduQuestTrig& didu = component<DiduQuestTrig>("DiduCorner");
    const kz::AudioSource& speech = component<kz::AudioSource>("Speech");
    for (int visit = 1; visit <= 6; ++visit) {
        // The walk out after each entry is what makes the next entry a new visit.
        feetAt(20.0f);
        feetAt(0.0f, 50.0f);
        EXPECT_EQ(didu.x, visit);
        EXPECT_FALSE(sim.active("Canvas/Offer"));
    }
    EXPECT_EQ(speech.playCount(), 6);

    // An aggressive visit is not counted either: didu.x is still 6 when it is checked below.
    gc().isAgressive = true;
    feetAt(20.0f);
    feetAt(0.0f, 50.0f);
    EXPECT_FALSE(sim.active("Canvas/Offer")) << "an aggressive village ignores the visit";
    EXPECT_EQ(speech.playCount(), 6);

    gc().isAgressive = false;
    // The player stays inside this time. The seventh calm visit makes the offer, and x stays at 6
    // instead of going to 7.
    feetAt(20.0f);
    EXPECT_TRUE(sim.active("Canvas/Offer"));
    EXPECT_EQ(speech.clip.name(), "click");
    EXPECT_EQ(didu.x, 6);
    EXPECT_FLOAT_EQ(component<kz::AudioSource>("Chatter").volume, 0.0f) << "muted while Reziveved talks";
    sim.advance(1.0);
    EXPECT_FLOAT_EQ(component<kz::AudioSource>("Chatter").volume, DiduQuestTrig::kVoiceVolume);

    // Refusing the quest is a death: it shows screen 5, the same one as deathStartReziveved().
    didu.NO();
    EXPECT_EQ(shownScreens(), "00000100");
}

}  // namespace
