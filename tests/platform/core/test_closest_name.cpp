/*
 * Checks the edit distance between names and the "did you mean" suggestions built on it. Two
 * tables drive the parameterized tests: one for the distance alone, one for the candidate picked
 * under the default allowance. The remaining tests cover an explicit limit, the length cap, the
 * incremental ClosestName object and the wording added to a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/closest_name.h"

namespace {

struct DistanceCase {
    const char* a;
    const char* b;
    size_t distance;
};

class NameDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(NameDistance, CountsEditsWithSwapsAsOneAndIgnoresCase) {
    const DistanceCase& c = GetParam();
    EXPECT_EQ(kz::nameDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
    // Swapping the arguments must not change the count, so each row also covers the reverse
    // direction, such as "wait" against an empty name.
    EXPECT_EQ(kz::nameDistance(c.b, c.a), c.distance) << "symmetric: " << c.b << " / " << c.a;
}

// "kitten" to "sitting" takes two replacements and one added letter. "ab" to "ba" is one swap, but
// "abc" to "ca" counts 3: swapped letters are not edited again, or dropping b and then swapping
// would give 2.
INSTANTIATE_TEST_SUITE_P(Table, NameDistance,
                         ::testing::Values(DistanceCase{"", "", 0}, DistanceCase{"", "wait", 4},
                                           DistanceCase{"wait", "wait", 0},
                                           DistanceCase{"Target", "target", 0},
                                           DistanceCase{"wiat", "wait", 1}, DistanceCase{"hit", "hits", 1},
                                           DistanceCase{"Targt", "Target", 1}, DistanceCase{"tapp", "tap", 1},
                                           DistanceCase{"kitten", "sitting", 3},
                                           DistanceCase{"expct active", "expect active", 1},
                                           DistanceCase{"ab", "ba", 1}, DistanceCase{"abc", "ca", 3}));

struct ClosestCase {
    const char* name;
    std::vector<std::string> candidates;
    const char* expected;  // empty for no suggestion
};

class ClosestNameTable : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(ClosestNameTable, SuggestsTheNearestWithinTheTypoAllowance) {
    const ClosestCase& c = GetParam();
    EXPECT_EQ(kz::closestName(c.name, c.candidates), c.expected) << c.name;
}

// "target" differs from "Target" by nothing but case, and the result keeps the candidate's own
// spelling. "ab" to "xy" needs two edits, one more than its allowance. An empty name gets no
// suggestion, although "a" is a single edit away.
INSTANTIATE_TEST_SUITE_P(
    Table, ClosestNameTable,
    ::testing::Values(ClosestCase{"wiat", {"tap", "wait", "waitUntil"}, "wait"},
                      // The nearest wins even when a farther one comes first.
                      ClosestCase{"brick", {"bricks_old", "bricks"}, "bricks"},
                      // A tie goes to the first offered.
                      ClosestCase{"cat", {"bat", "hat"}, "bat"}, ClosestCase{"target", {"Target"}, "Target"},
                      // Short names allow one edit, longer ones one more per four letters.
                      ClosestCase{"ab", {"xy"}, ""}, ClosestCase{"tap", {"tapestry"}, ""},
                      ClosestCase{"spedd", {"speed"}, "speed"}, ClosestCase{"sped", {"spreadsheet"}, ""},
                      ClosestCase{"", {"", "a"}, ""}, ClosestCase{"anything", {}, ""}));

// The names are 3 edits apart, so a limit of 2 rejects the candidate and 3 accepts it: the limit
// is inclusive.
TEST(ClosestName, AnExplicitLimitReplacesTheAllowance) {
    const std::vector<std::string> names{"sitting"};
    EXPECT_EQ(kz::closestName("kitten", names, 2), "");
    EXPECT_EQ(kz::closestName("kitten", names, 3), "sitting");
}

TEST(ClosestName, VeryLongNamesAreNotCompared) {
    const std::string longName(kz::ClosestName::kMaxLength + 1, 'a');
    // The first candidate is one edit from longName, well inside the limit of 1000, so length
    // alone rules it out. The second check puts the long name on the candidate side.
    const std::vector<std::string> names{longName + "b", "a"};
    EXPECT_EQ(kz::closestName(longName, names, 1000), "");
    EXPECT_EQ(kz::closestName("aa", std::vector<std::string>{longName}, 1000), "");
}

TEST(ClosestName, ConsiderReportsEachNewNearestAndItsDistance) {
    // "ticket" is outside the allowance for "wiat". "wart" is two replacements away and is kept;
    // "whit" is also at 2, and a tie does not displace the kept name. "wait" needs one swap and
    // takes over.
    kz::ClosestName nearest("wiat");
    EXPECT_FALSE(nearest.consider("ticket"));
    EXPECT_TRUE(nearest.consider("wart"));
    EXPECT_EQ(nearest.distance(), 2u);
    EXPECT_FALSE(nearest.consider("whit")) << "no nearer than the one kept";
    EXPECT_TRUE(nearest.consider("wait"));
    EXPECT_EQ(nearest.best(), "wait");
    EXPECT_EQ(nearest.distance(), 1u);
}

TEST(ClosestName, DidYouMeanEndsAMessageOnlyWithASuggestion) {
    // The leading space lets the text be appended straight to a message, and an empty suggestion
    // adds nothing, so a caller needs no branch.
    EXPECT_EQ(kz::didYouMean("wait"), " (did you mean \"wait\"?)");
    EXPECT_EQ(kz::didYouMean(""), "");
}

}  // namespace
