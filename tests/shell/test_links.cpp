/*
 * Covers the links page, its announcement and the scene triggers that share the same fixture. Page
 * tests set stored values before the first step, since the page decides at its start what to show,
 * and later openings are played by building a new world with the value the earlier one stored.
 * Trigger tests move an object by name onto a trigger and then read the scene list or the advert
 * count.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/store/store.h"
#include "scene/load_level_trig.h"
#include "shell_test.h"

namespace {

using shell_test::call;
using shell_test::text;

kz::SimWorld page() {
    return shell_test::fixture("links.json");
}

TEST(LinksPage, ShowsTheCurrentQuestOrZero) {
    kz::SimWorld fresh = page();
    fresh.step();
    EXPECT_EQ(text(fresh, "Quest"), "0");
    kz::SimWorld w = page();
    w.store().setInt("save", 4);
    w.step();
    EXPECT_EQ(text(w, "Quest"), "4");
}

TEST(LinksPage, TheReviewPromptShowsExactlyAtTwo) {
    // The values on both sides of 2, and one far above it, must hide the prompt: it tests for
    // equality, not for a minimum.
    for (int otz : {0, 1, 2, 3, 7}) {
        kz::SimWorld w = page();
        w.store().setInt("otz", otz);
        w.step();
        EXPECT_EQ(w.active("Review"), otz == 2) << "otz " << otz;
    }
}

TEST(LinksPage, OnePressFromOneShowsThePromptOnTheNextOpening) {
    {
        kz::SimWorld w = page();
        w.store().setInt("otz", 1);
        w.step();
        EXPECT_FALSE(w.active("Review"));
        call(w, "Page", "web.indexplus");
        EXPECT_EQ(w.store().getInt("otz", -1), 2);
    }
    kz::SimWorld later = page();
    later.store().setInt("otz", 2);
    later.step();
    EXPECT_TRUE(later.active("Review"));
    // The press takes the counter from 2 to 3, a value at which the prompt is hidden on the next
    // opening.
    call(later, "Page", "web.indexplus");
    EXPECT_EQ(later.store().getInt("otz", -1), 3);
}

TEST(LinksPage, EachLinkButtonOpensItsOwnWebAddress) {
    kz::SimWorld w = page();
    // Stored explicitly so that the list of keys is known in advance; the last check can then show
    // that the links added none.
    w.store().setInt("otz", 0);
    w.step();
    std::set<std::string> opened;
    for (const char* link :
         {"web.openChannel", "web.openCommunity", "web.openStorePage", "web.openMoreGames"}) {
        call(w, "Page", link);
        const std::string& url = kz::Application::lastOpenedUrl();
        // A search limited to position 0 works as a "starts with" test, so only the scheme is
        // checked and the address itself may change.
        EXPECT_TRUE(url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) << link << " " << url;
        opened.insert(url);
    }
    // The set drops repeats, so four entries mean that no two buttons share an address.
    EXPECT_EQ(opened.size(), 4u);
    // Nothing else happens: no key, no scene.
    EXPECT_EQ(w.store().keys(), std::vector<std::string>{"otz"});
}

TEST(Announcement, ShownUntilClosedOnce) {
    kz::SimWorld first = page();
    first.step();
    EXPECT_TRUE(first.active("News"));
    call(first, "NewsCheck", "ZOR4Chek.close");
    EXPECT_EQ(first.store().getInt("zor4", -1), 1);

    kz::SimWorld later = page();
    later.store().setInt("zor4", 1);
    later.step();
    EXPECT_FALSE(later.active("News"));
}

// Scene triggers of the menu: walking in with the "Player" collider, the other one does nothing.
class SceneTriggers : public ::testing::Test {
protected:
    void SetUp() override { w.step(); }
    // Places the object directly at x instead of moving it there, then runs three steps for the
    // trigger to notice it. The tests use 0 for the level door and 20 for the advert trigger.
    void walk(const char* who, float x) {
        w.find(who)->transform().setPosition({x, 0, 0});
        w.step(3);
    }
    kz::SimWorld w = page();
};

TEST_F(SceneTriggers, TheLevelTriggerLoadsItsSceneForThePlayer) {
    walk("PlayerFeet", 0);
    // The fixture's own load counts as one, so a count of 1 means that the wrong collider started
    // nothing.
    EXPECT_EQ(w.scenes().loadCount(), 1) << "only the fixture itself";
    walk("Player", 0);
    EXPECT_EQ(w.scenes().activeSceneIndex(), 4);
}

TEST_F(SceneTriggers, TheLevelTriggerDoublesAsAButton) {
    call(w, "Door", "LoadLevelTrig.loadScene");
    // The active scene is read after a step, here as in the table test below.
    w.step();
    EXPECT_EQ(w.scenes().activeSceneIndex(), 4);
}

// A name wins over an index; an index alone (old data) still loads; with neither nothing loads.
TEST_F(SceneTriggers, TheLevelTriggerLoadsByNameElseByIndex) {
    struct Case {
        const char* name;
        int index;
        int loads;  // the build index loaded, -1 for none
    } cases[] = {{"shop", 3, 5}, {"", 3, 3}, {"", kz::kNoScene, -1}};
    for (const Case& c : cases) {
        kz::LogCapture log;
        kz::SimWorld fresh = page();
        fresh.step();
        auto* trig = fresh.find("Door")->getComponent<LoadLevelTrig>();
        trig->sceneName = c.name;
        trig->sceneIndex = c.index;
        trig->loadScene();
        fresh.step();
        EXPECT_EQ(fresh.scenes().activeSceneIndex(), c.loads) << c.name << " " << c.index;
        // The message must appear in the last row and be absent from the other two, hence the
        // comparison of two conditions.
        EXPECT_EQ(log.contains("names no scene; nothing loads"), c.loads < 0);
    }
}

TEST_F(SceneTriggers, TheAdvertTriggerShowsAnInterstitialForThePlayer) {
    // The wrong collider goes first, so the later count of 1 can only come from the player.
    walk("PlayerFeet", 20);
    EXPECT_EQ(shell_test::interstitials(w), 0);
    walk("Player", 20);
    EXPECT_EQ(shell_test::interstitials(w), 1);
}

}  // namespace
