/*
 * Shows a rewarded video and pays for it once. ShowRewardAds arms rewardDue_, the finished
 * callback disarms it and starts the grant routine, and grant waits before it hands the reward, by
 * reward_id, to the series event, the menu or the shop. The other callbacks log, and a failed show
 * also disarms the flag.
 */
#include "shell/reward_deal.h"

#include "shell/hp_menu_manag.h"
#include "shell/rewarded_video_log.h"
#include "shell/shop_manager.h"

void RewardDeal::ShowRewardAds() {
    if (!kz::Ads::isLoaded(kz::Ads::kRewardedVideo)) return;
    kz::Ads::show(kz::Ads::kRewardedVideo);
    kz::Ads::setRewardedVideoCallbacks(this);
    rewardDue_ = true;
}

void RewardDeal::onRewardedVideoLoaded(bool) {
    RewardedVideoLog::loaded();
}

void RewardDeal::onRewardedVideoFailedToLoad() {
    RewardedVideoLog::failedToLoad();
}

void RewardDeal::onRewardedVideoShowFailed() {
    RewardedVideoLog::showFailed();
    rewardDue_ = false;
}

void RewardDeal::onRewardedVideoShown() {
    RewardedVideoLog::shown();
}

void RewardDeal::onRewardedVideoClicked() {
    RewardedVideoLog::clicked();
}

// Closing never pays, whatever its flag says: only the finished callback does.
void RewardDeal::onRewardedVideoClosed(bool finished) {
    RewardedVideoLog::closed(finished);
}

void RewardDeal::onRewardedVideoFinished(double amount, const std::string& name) {
    RewardedVideoLog::finished(amount, name);
    if (!rewardDue_) return;
    // Cleared before the routine starts, so a second finish during the delay finds nothing due.
    rewardDue_ = false;
    startRoutine(grant());
}

void RewardDeal::onRewardedVideoExpired() {
    RewardedVideoLog::expired();
}

kz::Routine RewardDeal::grant() {
    // The instances below are read after the wait, so what counts is who is there at the grant,
    // not at the finish.
    co_await kz::wait(kGrantDelay);
    if (reward_id == kSeriesLife) seriesLifeGranted.invoke();
    if (reward_id == kMenuLife)
        if (HPmenuManag* menu = HPmenuManag::instance.get()) menu->rewardHP();
    if (reward_id == kCoin)
        if (ShopManager* shop = ShopManager::instance.get()) shop->reward();
}
