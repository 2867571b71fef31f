/*
 * Pins the exact text of the stored keys and the effect of the two bulk operations on them, then
 * checks what the real menu shows over an empty store. The bulk operations take no store argument;
 * the tests build a world first and then look for the changes in that world's store.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/store/store.h"
#include "shell/keys.h"
#include "shell_test.h"

namespace {

// Stored data depends on every byte of a key: a typo silently loses the player's progress.
TEST(Keys, NumberedKeysAreThePrefixFollowedByTheDecimalIndex) {
    // The expected texts are written out in full instead of being built from the constants, so a
    // changed prefix fails here. Index 12 shows that the number is neither padded nor cut to one
    // digit, and the controller keys join their two parts without a separator.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {Keys::completions(0), "recint0"},
        {Keys::completions(4), "recint4"},
        {Keys::recordMinutes(4), "recmin4"},
        {Keys::recordSeconds(0), "recsec0"},
        {Keys::recordUnlocked(12), "slzh12"},
        {Keys::skinBought(3), "skinBuy3"},
        {Keys::controllerSetting(Keys::kSensitivitySlider, Keys::kSensitivityOwner),
         "sensivitySliderSensivitySetup"},
        {Keys::controllerSetting(Keys::kCurrentInputType, Keys::kInputTypeOwner),
         "currentInputTypeInputTypeSetup"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST(Keys, ResettingTheSeriesRestoresLivesQuestRewardAndPanel) {
    kz::SimWorld w = shell_test::fixture("lives_menu.json");
    kz::Store& store = w.store();
    // Each value differs from what the reset should leave, so a key that the reset forgets keeps
    // its old number and is caught.
    store.setInt("hp", 0);
    store.setInt("save", 6);
    store.setInt("canreward", 0);
    store.setInt("new", 0);
    store.setInt("sl", 2);
    store.setInt("maxq", 6);
    Keys::resetSeries();
    EXPECT_EQ(store.getInt("hp", -1), 3);
    EXPECT_EQ(store.getInt("save", -1), 1);
    EXPECT_EQ(store.getInt("canreward", -1), 1);
    EXPECT_EQ(store.getInt("new", -1), 1);
    // Difficulty and best quest are not part of a series.
    EXPECT_EQ(store.getInt("sl", -1), 2);
    EXPECT_EQ(store.getInt("maxq", -1), 6);
}

TEST(Keys, EraseAllLeavesNoKeyOfTheGameIncludingControllerSettings) {
    kz::SimWorld w = shell_test::fixture("lives_menu.json");
    kz::Store& store = w.store();
    // Mixes plain, numbered and controller keys and all three value types, because an erase that
    // walks a fixed list could easily miss the built ones.
    store.setInt(Keys::kMoney, 40);
    store.setInt(Keys::skinBought(2), 1);
    store.setString(Keys::kLanguage, Keys::kRussian);
    store.setFloat(Keys::kLookSensitivity, 0.7f);
    store.setFloat(Keys::controllerSetting(Keys::kSensitivitySlider, Keys::kSensitivityOwner), 2.5f);
    store.setInt(Keys::controllerSetting(Keys::kCurrentInputType, Keys::kInputTypeOwner), 1);
    Keys::eraseAll();
    EXPECT_TRUE(store.keys().empty());
}

// A fresh installation and the state after an erase read the same on the real menu.
TEST(Keys, FreshInstallationShowsThreeHeartsNoRecordsAndQuestOne) {
    kz::SimWorld w = shell_test::scene("menu");
    ASSERT_TRUE(w.ok()) << w.errors();
    w.step(2);
    // Three hearts are shown while "hp" is still absent from the store, so the menu must supply
    // the starting number itself.
    for (const char* heart : {"Canvas/Lives/Heart0", "Canvas/Lives/Heart1", "Canvas/Lives/Heart2"})
        EXPECT_TRUE(w.active(heart)) << heart;
    EXPECT_EQ(shell_test::text(w, "Canvas/RecordsPanel/Easy/Value"), "0");
    EXPECT_EQ(shell_test::text(w, "Canvas/RecordsPanel/Normal/Value"), "0");
    EXPECT_EQ(shell_test::text(w, "Canvas/RecordsPanel/Hard/Value"), "0");
    EXPECT_EQ(shell_test::text(w, "Canvas/RecordsPanel/BestQuest/Value"), "1");
    EXPECT_TRUE(w.active("Canvas/Play"));
    EXPECT_FALSE(w.active("Canvas/Reward"));
    // Nothing is written just by looking.
    EXPECT_FALSE(w.store().hasKey("sl"));
    EXPECT_FALSE(w.store().hasKey("hp"));
}

}  // namespace
