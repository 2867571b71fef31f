#pragma once

#include <string>
#include <string_view>

namespace kz {

// The rewarded-video callbacks of the advertising SDK. They arrive at the start
// of a frame's input step (frame step 3), in the order the events happened,
// never inside another component's hook; they go to the listener set last. A
// listener that is a component is dropped once it is destroyed.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void onRewardedVideoLoaded(bool isPrecache) = 0;
    virtual void onRewardedVideoFailedToLoad() = 0;
    virtual void onRewardedVideoShowFailed() = 0;
    virtual void onRewardedVideoShown() = 0;
    virtual void onRewardedVideoClicked() = 0;
    virtual void onRewardedVideoClosed(bool finished) = 0;
    // The video was watched to the end: the reward is due.
    virtual void onRewardedVideoFinished(double amount, const std::string& name) = 0;
    virtual void onRewardedVideoExpired() = 0;
};

// The advertising SDK as the game calls it. Ad types are bit masks: an
// interstitial is 3, a rewarded video 128, both together 131.
class Ads {
public:
    static constexpr int kInterstitial = 3;
    static constexpr int kRewardedVideo = 128;

    // The application key this build was configured with (CMake's KZ_ADS_APP_KEY).
    static std::string_view buildAppKey();

    // Test adverts instead of paid ones.
    static void setTestMode(bool testing);
    // Never ask the player for their location.
    static void disableLocationCheck();
    // Video sound follows the phone's call muting.
    static void muteVideosWhenCallsMuted(bool mute);
    // Starts the SDK for the given ad types; both kinds can be loaded and shown
    // afterwards. Calling it again (returning to the menu) changes nothing.
    static void initialize(std::string_view appKey, int adTypes);
    static void setRewardedVideoCallbacks(RewardedVideoListener* listener);
    // An advert of one of the types is ready to show.
    static bool isLoaded(int adTypes);
    // Shows a ready advert of the types; nothing when none is ready.
    static void show(int adTypes);
};

}  // namespace kz
