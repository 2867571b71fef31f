/*
 * Configures and starts the advertising SDK once, then hands each rewarded-video event straight to
 * RewardedVideoLog without keeping any state of its own.
 */
#include "shell/initialization_ads.h"

#include "platform/app/application.h"
#include "platform/core/log.h"
#include "shell/rewarded_video_log.h"

void InitializationAds::start() {
    kz::Application::setTargetFrameRate(kFrameRate);
    // Test mode, the location check and muting are settled before initialize, so the SDK starts
    // with them already in place.
    kz::Ads::setTestMode(testingMode);
    kz::Ads::disableLocationCheck();
    kz::Ads::muteVideosWhenCallsMuted(true);
    kz::Ads::initialize(APP_KEY, kAdTypes);
    kz::Ads::setRewardedVideoCallbacks(this);
}

// The precache flag is dropped, so a precached video and a fully loaded one are logged alike.
void InitializationAds::onRewardedVideoLoaded(bool) {
    RewardedVideoLog::loaded();
}

void InitializationAds::onRewardedVideoFailedToLoad() {
    RewardedVideoLog::failedToLoad();
}

void InitializationAds::onRewardedVideoShowFailed() {
    RewardedVideoLog::showFailed();
}

void InitializationAds::onRewardedVideoShown() {
    RewardedVideoLog::shown();
}

void InitializationAds::onRewardedVideoClicked() {
    RewardedVideoLog::clicked();
}

void InitializationAds::onRewardedVideoClosed(bool finished) {
    RewardedVideoLog::closed(finished);
}

void InitializationAds::onRewardedVideoFinished(double amount, const std::string& name) {
    RewardedVideoLog::finished(amount, name);
}

void InitializationAds::onRewardedVideoExpired() {
    RewardedVideoLog::expired();
}
