/*
 * Checks the intro's reading in a fixture scene: subtitles follow one another on a timer until the
 * doors swap, and a skip ends the reading early. Both tests watch the subtitle text and which
 * objects are active.
 */
#include <gtest/gtest.h>

#include "challenge/intro_rules.h"
#include "challenge_test.h"
#include "shell/localization.h"

using challenge_test::fixture;
using challenge_test::text;

namespace {

TEST(IntroRules, ReadsEachLineInTurnThenOpensTheWay) {
    kz::SimWorld w = fixture("intro.json");
    ASSERT_TRUE(w.ok()) << w.errors();
    w.step();
    const std::string first = Localization::Find("intro.rule1");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(text(w, "Subtitle"), first);
    EXPECT_FALSE(w.active("OpenDoor"));
    // Each wait is long enough for one line to end, so the checks walk through rule 1, rule 2 and
    // the empty subtitle.
    w.advance(2.0);
    EXPECT_EQ(text(w, "Subtitle"), Localization::Find("intro.rule2"));
    EXPECT_TRUE(w.active("ClosedDoor"));
    w.advance(2.0);
    EXPECT_EQ(text(w, "Subtitle"), "");
    EXPECT_TRUE(w.active("OpenDoor"));
    EXPECT_FALSE(w.active("ClosedDoor"));
    EXPECT_FALSE(w.active("Skip"));
}

TEST(IntroRules, SkipOpensTheWayAtOnceAndOnlyOnce) {
    kz::SimWorld w = fixture("intro.json");
    w.step();
    challenge_test::call(w, "Intro", "IntroRules.skip");
    w.step();
    EXPECT_TRUE(w.active("OpenDoor"));
    EXPECT_EQ(text(w, "Subtitle"), "");
    // The reading stopped with the skip: no later line comes back.
    w.advance(5.0);
    EXPECT_EQ(text(w, "Subtitle"), "");
    EXPECT_TRUE(w.find("Intro")->getComponent<IntroRules>()->finished);
}

}  // namespace
