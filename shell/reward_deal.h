#pragma once

#include <string>

#include "platform/ads/ads.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"

// A button that offers a rewarded video and grants its reward once the video was watched to the end.
class RewardDeal : public kz::Behaviour, public kz::RewardedVideoListener {
public:
    static constexpr const char* kSeriesLife = "hp";
    static constexpr const char* kMenuLife = "hpmenu";
    static constexpr const char* kCoin = "money";
    // Seconds of scaled time between the finished video and the grant.
    static constexpr float kGrantDelay = 0.3f;

    // The series manager lives outside the shell: it subscribes its life grant here.
    static inline kz::Event<> seriesLifeGranted;

    std::string reward_id;  // scene-set: "hp", "hpmenu" or "money"

    // Bound to the reward button: shows a ready video and listens to its callbacks; nothing when none is
    // ready.
    void ShowRewardAds();

    void onRewardedVideoLoaded(bool isPrecache) override;
    void onRewardedVideoFailedToLoad() override;
    void onRewardedVideoShowFailed() override;
    void onRewardedVideoShown() override;
    void onRewardedVideoClicked() override;
    void onRewardedVideoClosed(bool finished) override;
    void onRewardedVideoFinished(double amount, const std::string& name) override;
    void onRewardedVideoExpired() override;

private:
    kz::Routine grant();

    // Set while a video this button showed may still pay; the first finished callback uses it up, so a
    // service that reports the finish twice, or after the close, pays once.
    bool rewardDue_ = false;
};
KZ_FIELDS(RewardDeal, reward_id)
KZ_OPS(RewardDeal, ShowRewardAds)
