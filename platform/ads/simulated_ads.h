#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ads.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace kz {

enum class AdKind { Interstitial, RewardedVideo };
// How a shown rewarded video ends.
enum class RewardedOutcome { Finished, Skipped, Failed };

// The advertising service of the game: the SDK's behaviour with no network.
// Tests and sim scripts decide whether each kind is loaded and how rewarded
// videos end; both kinds start loaded and every video is watched to the end.
//
// Headless, a shown advert ends at once. With advert seconds set (the window),
// it stays on screen: showing() says what to draw, the countdown runs in real
// time, a rewarded video counts as watched once it reaches 0, and the player
// ends it with closeAdvert().
class SimulatedAds final : public WorldSystem {
public:
    // Callbacks are delivered in the input step, before the UI's pointer events.
    static constexpr int kOrder = 90;

    // The rewarded-video callbacks, in RewardedVideoListener's order.
    enum class Callback { Loaded, FailedToLoad, ShowFailed, Shown, Clicked, Closed, Finished, Expired };
    // What the player did to the full-screen advert.
    enum class AdvertInput { Click, Close };

    struct Showing {
        AdKind kind;
        float secondsLeft;
        bool watched;  // a rewarded video has played to its end
    };

    explicit SimulatedAds(World& world);
    ~SimulatedAds() override;

    // The SDK's calls (see Ads).
    void setTestMode(bool testing) { testMode_ = testing; }
    void disableLocationCheck() { locationCheck_ = false; }
    void muteVideosWhenCallsMuted(bool mute) { muteWithCalls_ = mute; }
    void initialize(std::string_view appKey, int adTypes);
    void setRewardedVideoCallbacks(RewardedVideoListener* listener);
    bool isLoaded(int adTypes) const;
    void show(int adTypes);

    bool initialized() const { return initialized_; }
    bool testMode() const { return testMode_; }
    bool locationCheck() const { return locationCheck_; }
    bool videosMuteWithCalls() const { return muteWithCalls_; }

    // What tests and scripts decide.
    void setLoaded(AdKind kind, bool loaded);
    void setRewardedOutcome(RewardedOutcome outcome) { outcome_ = outcome; }
    void setReward(double amount, std::string name);
    // Adverts of the kind shown since the world started (a failed show is not one).
    int shownCount(AdKind kind) const { return shown_[index(kind)]; }

    // The window's full-screen advert.
    void setAdvertSeconds(float seconds) { advertSeconds_ = seconds > 0.0f ? seconds : 0.0f; }
    float advertSeconds() const { return advertSeconds_; }
    const std::optional<Showing>& showing() const { return showing_; }
    void clickAdvert();
    void closeAdvert();
    // Raised when the player's click or close reaches a showing advert (recordings note it).
    Event<AdvertInput> advertInput;
    // A callback the SDK may send at any time, even twice or out of order
    // (`flag` is Closed's `finished`); delivered in the next input step.
    void sendLater(Callback callback, bool flag = false) { pending_.push_back({callback, flag}); }

    void input() override;

private:
    struct Pending {
        Callback callback;
        bool flag = false;
    };

    static int index(AdKind kind) { return kind == AdKind::Interstitial ? 0 : 1; }
    static int maskOf(AdKind kind) {
        return kind == AdKind::Interstitial ? Ads::kInterstitial : Ads::kRewardedVideo;
    }
    bool ready(AdKind kind, int adTypes) const;
    void deliver(const Pending& p);

    World& world_;
    bool initialized_ = false;
    int adTypes_ = 0;
    bool testMode_ = false;
    bool locationCheck_ = true;
    bool muteWithCalls_ = false;
    bool loaded_[2] = {true, true};
    int shown_[2] = {0, 0};
    RewardedOutcome outcome_ = RewardedOutcome::Finished;
    double rewardAmount_ = 1.0;
    std::string rewardName_ = "reward";
    RewardedVideoListener* listener_ = nullptr;
    Handle listenerObject_;  // set when the listener is an engine object, so its end is noticed
    std::vector<Pending> pending_;
    float advertSeconds_ = 0.0f;
    std::optional<Showing> showing_;
};

}  // namespace kz
