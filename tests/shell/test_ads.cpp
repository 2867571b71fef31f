/*
 * Exercises the advert components against the simulated ads service that belongs to the test's
 * world. A button call shows a video, the service's callbacks arrive during the following step,
 * and the reward is paid after a further scaled wait. Other tests call the listener methods
 * directly, to produce orders of callbacks the service does not give by itself. Results are read
 * from the menu lives, the coins, the store, the captured log and a counter fed by the series-life
 * event.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/store.h"
#include "shell/hp_menu_manag.h"
#include "shell/initialization_ads.h"
#include "shell/reward_deal.h"
#include "shell/shop_manager.h"
#include "shell_test.h"

namespace {

using shell_test::ads;
using shell_test::call;

class Adverts : public ::testing::Test {
protected:
    void SetUp() override {
        // The event is static and outlives the fixture, while the handler captures this fixture.
        // TearDown must therefore remove it, or a later grant would call into a destroyed object.
        RewardDeal::seriesLifeGranted.add([this] { ++seriesLives; });
        w.step();
    }
    void TearDown() override { RewardDeal::seriesLifeGranted.removeAll(); }

    // Both results are dereferenced unchecked, so the path must name an object in the fixture that
    // carries a RewardDeal.
    RewardDeal& deal(const char* path) { return *w.find(path)->getComponent<RewardDeal>(); }
    int menuLives() { return HPmenuManag::instance->HP; }
    int coins() { return ShopManager::instance->money; }
    int rewardedShown() { return ads(w).shownCount(kz::AdKind::RewardedVideo); }

    // Declared before the world because members are built in that order: the capture is already
    // running while the fixture loads and takes its first step.
    kz::LogCapture log;
    kz::SimWorld w = shell_test::fixture("ads.json");
    int seriesLives = 0;
};

TEST_F(Adverts, StartUpInitialisesBothKindsAndListens) {
    EXPECT_EQ(kz::Application::targetFrameRate(), 60);
    EXPECT_TRUE(ads(w).initialized());
    EXPECT_TRUE(ads(w).testMode());
    EXPECT_FALSE(ads(w).locationCheck());
    EXPECT_TRUE(ads(w).videosMuteWithCalls());
    EXPECT_TRUE(kz::Ads::isLoaded(kz::Ads::kInterstitial));
    EXPECT_TRUE(kz::Ads::isLoaded(kz::Ads::kRewardedVideo));
    // The ready state can be read at once, but the loaded line is looked for only after another
    // step.
    w.step();
    EXPECT_TRUE(log.contains("Video loaded"));
}

TEST_F(Adverts, CallbacksWriteTheirLinesInBothListeners) {
    const std::vector<std::pair<std::function<void(kz::RewardedVideoListener&)>, std::string>> cases = {
        {[](kz::RewardedVideoListener& l) { l.onRewardedVideoLoaded(true); }, "Video loaded"},
        {[](kz::RewardedVideoListener& l) { l.onRewardedVideoFailedToLoad(); }, "Video failed"},
        {[](kz::RewardedVideoListener& l) { l.onRewardedVideoShowFailed(); }, "Video show failed"},
        {[](kz::RewardedVideoListener& l) { l.onRewardedVideoClicked(); }, "Video clicked"},
        {[](kz::RewardedVideoListener& l) { l.onRewardedVideoExpired(); }, "Video expired"},
    };
    // One listener is the start-up object and the other a reward button, both called directly
    // without the service in between.
    std::vector<kz::RewardedVideoListener*> listeners = {w.find("Ads")->getComponent<InitializationAds>(),
                                                         &deal("Coin")};
    for (kz::RewardedVideoListener* listener : listeners)
        for (const auto& [callback, line] : cases) {
            // Clearing before each callback makes the size check mean exactly one line per
            // callback, with nothing left from the case before.
            log.clear();
            callback(*listener);
            ASSERT_EQ(log.entries().size(), 1u) << line;
            EXPECT_EQ(log.entries()[0].message, line);
        }
}

TEST_F(Adverts, TheStartUpListenerGrantsNothing) {
    auto* start = w.find("Ads")->getComponent<InitializationAds>();
    start->onRewardedVideoFinished(1, "reward");
    start->onRewardedVideoClosed(true);
    // One second is well past the 0.3 second reward wait, so a delayed grant would have shown up
    // by now.
    w.advance(1.0);
    EXPECT_EQ(menuLives(), 3);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(seriesLives, 0);
}

TEST_F(Adverts, NoVideoLoadedChangesNothing) {
    ads(w).setLoaded(kz::AdKind::RewardedVideo, false);
    call(w, "MenuLife", "RewardDeal.ShowRewardAds");
    w.advance(1.0);
    EXPECT_EQ(rewardedShown(), 0);
    EXPECT_EQ(menuLives(), 3);
}

TEST_F(Adverts, TheLifeComesBackThreeTenthsOfASecondAfterTheFinish) {
    // Starts from no lives, so the single granted life reads as 1 both in the menu and in the
    // store.
    HPmenuManag::instance->HP = 0;
    call(w, "MenuLife", "RewardDeal.ShowRewardAds");
    w.step();  // The callbacks arrive
    EXPECT_EQ(rewardedShown(), 1);
    // 0.25 seconds is still short of the 0.3 second wait. The next 0.1 brings the total to 0.35,
    // just past it, so the two checks enclose the moment of payment.
    w.advance(0.25);
    EXPECT_EQ(menuLives(), 0);
    w.advance(0.1);
    EXPECT_EQ(menuLives(), 1);
    EXPECT_EQ(w.store().getInt("hp", -1), 1);
    EXPECT_EQ(w.store().getInt("canreward", -1), 0);
}

TEST_F(Adverts, TheWaitIsScaledTime) {
    call(w, "Coin", "RewardDeal.ShowRewardAds");
    w.step();
    // With time stopped, 2 seconds of advance leave the reward pending. Once the scale is 1 again,
    // 0.4 seconds are enough to finish the wait.
    kz::Time::setTimeScale(0.0f);
    w.advance(2.0);
    EXPECT_EQ(coins(), 0);
    kz::Time::setTimeScale(1.0f);
    w.advance(0.4);
    EXPECT_EQ(coins(), 1);
}

TEST_F(Adverts, EachRewardIdReachesItsReceiverOnly) {
    struct Case {
        const char* button;
        int series, menu, coin;
    };
    // The rows share one world, so the numbers are running totals, not gains. Lives go from 3 to 4
    // at "MenuLife" and stay there, coins go from 0 to 1 at "Coin", and "Other" changes none of
    // them.
    for (const Case c : {Case{"SeriesLife", 1, 3, 0}, Case{"MenuLife", 1, 4, 0}, Case{"Coin", 1, 4, 1},
                         Case{"Other", 1, 4, 1}}) {
        call(w, c.button, "RewardDeal.ShowRewardAds");
        w.step();
        w.advance(0.4);
        EXPECT_EQ(seriesLives, c.series) << c.button;
        EXPECT_EQ(menuLives(), c.menu) << c.button;
        EXPECT_EQ(coins(), c.coin) << c.button;
    }
    EXPECT_EQ(w.store().getInt("money", -1), 1);
}

TEST_F(Adverts, OneCoinPerFinishedVideo) {
    for (int video = 1; video <= 3; ++video) {
        call(w, "Coin", "RewardDeal.ShowRewardAds");
        w.step();
        w.advance(0.4);
        // The stored total follows the loop counter 1, 2, 3, which also shows that a button can be
        // used again after it has paid.
        EXPECT_EQ(w.store().getInt("money", -1), video);
    }
}

// A service may report the finish twice, or after the close: the video still pays once.
TEST_F(Adverts, AFinishedVideoPaysExactlyOnce) {
    RewardDeal& coin = deal("Coin");
    call(w, "Coin", "RewardDeal.ShowRewardAds");
    w.step();
    // The service has already reported this finish during the step, so the direct call is the
    // duplicate and the total must stay at 1.
    coin.onRewardedVideoFinished(1, "reward");
    w.advance(1.0);
    EXPECT_EQ(coins(), 1);

    // A skipped video closes with no finish of its own. The first late finish then pays, taking
    // coins from 1 to 2, and the second finds nothing left to pay.
    ads(w).setRewardedOutcome(kz::RewardedOutcome::Skipped);
    call(w, "Coin", "RewardDeal.ShowRewardAds");
    w.step();  // Shown, then closed early
    coin.onRewardedVideoFinished(1, "reward");
    coin.onRewardedVideoFinished(1, "reward");
    w.advance(1.0);
    EXPECT_EQ(coins(), 2);
}

TEST_F(Adverts, ClosingOrAStrayFinishPaysNothing) {
    RewardDeal& coin = deal("Coin");
    ads(w).setRewardedOutcome(kz::RewardedOutcome::Skipped);
    call(w, "Coin", "RewardDeal.ShowRewardAds");
    w.step();
    // A second close, this time passing true, must not count as a finish either.
    coin.onRewardedVideoClosed(true);
    w.advance(1.0);
    EXPECT_EQ(coins(), 0);
    // A button that showed nothing is owed nothing.
    deal("MenuLife").onRewardedVideoFinished(1, "reward");
    w.advance(1.0);
    EXPECT_EQ(menuLives(), 3);
}

TEST_F(Adverts, AFailedShowLeavesTheButtonUsable) {
    ads(w).setRewardedOutcome(kz::RewardedOutcome::Failed);
    call(w, "Coin", "RewardDeal.ShowRewardAds");
    w.step();
    EXPECT_TRUE(log.contains("Video show failed"));
    // The same button is pressed again after the failure. A coin now proves that the failed show
    // left no state behind that blocks it.
    ads(w).setRewardedOutcome(kz::RewardedOutcome::Finished);
    call(w, "Coin", "RewardDeal.ShowRewardAds");
    w.step();
    w.advance(0.4);
    EXPECT_EQ(coins(), 1);
}

TEST_F(Adverts, InterstitialsShowWhenReadyWithoutATest) {
    call(w, "Ads", "InitDeal.ShowInterAds");
    EXPECT_EQ(shell_test::interstitials(w), 1);
    // With no interstitial loaded the call shows nothing, so the count stays at 1 from the first
    // call.
    ads(w).setLoaded(kz::AdKind::Interstitial, false);
    call(w, "Ads", "InitDeal.ShowInterAds");
    EXPECT_EQ(shell_test::interstitials(w), 1);
}

}  // namespace
