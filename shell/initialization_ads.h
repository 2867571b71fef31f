#pragma once

#include <string>

#include "platform/ads/ads.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// Starts the advertising SDK in the scene the game starts in. Until a reward button takes over, the
// rewarded-video callbacks come here, where they are only logged.
class InitializationAds : public kz::Behaviour, public kz::RewardedVideoListener {
public:
    // The key that identifies the game to the advertising service, set by the build.
    static inline const std::string APP_KEY{kz::Ads::buildAppKey()};
    // Both ad types the game shows.
    static constexpr int kAdTypes = kz::Ads::kInterstitial | kz::Ads::kRewardedVideo;
    static constexpr int kFrameRate = 60;

    bool testingMode = false;  // scene-set: test adverts instead of paid ones

    void start() override;

    void onRewardedVideoLoaded(bool isPrecache) override;
    void onRewardedVideoFailedToLoad() override;
    void onRewardedVideoShowFailed() override;
    void onRewardedVideoShown() override;
    void onRewardedVideoClicked() override;
    void onRewardedVideoClosed(bool finished) override;
    void onRewardedVideoFinished(double amount, const std::string& name) override;
    void onRewardedVideoExpired() override;
};
KZ_FIELDS(InitializationAds, testingMode)
