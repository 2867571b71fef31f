/*
 * Calls change the advert state at once, but what the listener hears is queued in pending_ and
 * delivered from input(), in order. Nothing is ready until initialize() has accepted a key. show()
 * then either queues a video's whole course immediately or, with advert seconds set, opens
 * showing_, which input() counts down and closeAdvert() ends.
 */
#include "platform/ads/simulated_ads.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace kz {

SimulatedAds::SimulatedAds(World& world) : world_(world) {
    world_.addSystem(*this, kOrder);
}

SimulatedAds::~SimulatedAds() {
    world_.removeSystem(*this);
}

void SimulatedAds::initialize(std::string_view appKey, int adTypes) {
    if (appKey.empty()) {
        Log::error("ads", "initialize: no application key; adverts stay off");
        return;
    }
    // Taken before the masks merge: adding 128 after a start with 3 still reports, while repeating
    // 128 stays silent.
    const bool rewardedBefore = initialized_ && (adTypes_ & Ads::kRewardedVideo);
    initialized_ = true;
    adTypes_ |= adTypes;
    // The first start of rewarded videos reports whether one could be loaded.
    if (!rewardedBefore && (adTypes_ & Ads::kRewardedVideo))
        pending_.push_back(
            {loaded_[index(AdKind::RewardedVideo)] ? Callback::Loaded : Callback::FailedToLoad});
}

void SimulatedAds::setRewardedVideoCallbacks(RewardedVideoListener* listener) {
    listener_ = listener;
    // The cast gives null for a listener that is no engine object; its empty handle then turns off
    // the lifetime check in deliver().
    const Object* object = dynamic_cast<const Object*>(listener);
    listenerObject_ = object ? object->handle() : Handle{};
}

bool SimulatedAds::ready(AdKind kind, int adTypes) const {
    // All bits of the kind must be present in both the request and the initialised types: 131
    // covers both kinds, but 1 does not cover the interstitial's 3.
    const int mask = maskOf(kind);
    return initialized_ && (adTypes & mask) == mask && (adTypes_ & mask) == mask && loaded_[index(kind)];
}

bool SimulatedAds::isLoaded(int adTypes) const {
    return ready(AdKind::Interstitial, adTypes) || ready(AdKind::RewardedVideo, adTypes);
}

void SimulatedAds::show(int adTypes) {
    if (!initialized_) {
        Log::warning("ads", "show: the advertising SDK has not been initialised");
        return;
    }
    // One advert at a time.
    if (showing_) return;
    AdKind kind;
    // The interstitial has priority, so show(131) plays a rewarded video only when no interstitial
    // is ready.
    if (ready(AdKind::Interstitial, adTypes))
        kind = AdKind::Interstitial;
    else if (ready(AdKind::RewardedVideo, adTypes))
        kind = AdKind::RewardedVideo;
    else
        return;
    const bool rewarded = kind == AdKind::RewardedVideo;
    // A failed show is not counted and queues ShowFailed alone, without Shown or Closed.
    if (rewarded && outcome_ == RewardedOutcome::Failed) {
        pending_.push_back({Callback::ShowFailed});
        return;
    }
    ++shown_[index(kind)];
    if (rewarded) pending_.push_back({Callback::Shown});
    if (advertSeconds_ > 0.0f) {
        showing_ = Showing{kind, advertSeconds_, false};
        return;
    }
    // With no screen time the ending is queued here: a watched video gives Shown, Finished,
    // Closed(true), a skipped one Shown, Closed(false).
    if (!rewarded) return;
    if (outcome_ == RewardedOutcome::Finished) pending_.push_back({Callback::Finished});
    pending_.push_back({Callback::Closed, outcome_ == RewardedOutcome::Finished});
}

void SimulatedAds::setLoaded(AdKind kind, bool loaded) {
    // Only a real change is announced, so setting the same value twice queues nothing.
    const bool was = loaded_[index(kind)];
    loaded_[index(kind)] = loaded;
    if (kind != AdKind::RewardedVideo || was == loaded || !initialized_ || !(adTypes_ & Ads::kRewardedVideo))
        return;
    // A ready video that goes away has expired.
    pending_.push_back({loaded ? Callback::Loaded : Callback::Expired});
}

void SimulatedAds::setReward(double amount, std::string name) {
    rewardAmount_ = amount;
    rewardName_ = std::move(name);
}

void SimulatedAds::clickAdvert() {
    if (!showing_) return;
    advertInput.invoke(AdvertInput::Click);
    if (showing_->kind == AdKind::RewardedVideo) pending_.push_back({Callback::Clicked});
}

void SimulatedAds::closeAdvert() {
    if (!showing_) return;
    advertInput.invoke(AdvertInput::Close);
    // Closing before the countdown ends reports false, as watched is set only by input().
    if (showing_->kind == AdKind::RewardedVideo) pending_.push_back({Callback::Closed, showing_->watched});
    showing_.reset();
}

void SimulatedAds::input() {
    // The test for time left makes the countdown reach 0 once, so Finished is queued once; the
    // advert then stays up until it is closed.
    if (showing_ && showing_->secondsLeft > 0.0f) {
        showing_->secondsLeft = std::max(0.0f, showing_->secondsLeft - Time::unscaledDeltaTime());
        if (showing_->secondsLeft == 0.0f && showing_->kind == AdKind::RewardedVideo) {
            showing_->watched = true;
            pending_.push_back({Callback::Finished});
        }
    }
    // Callbacks may call the SDK again; what they cause waits for the next frame.
    std::vector<Pending> batch;
    // The swap also keeps the loop valid, since a callback may append to pending_.
    batch.swap(pending_);
    for (const Pending& p : batch) deliver(p);
}

void SimulatedAds::deliver(const Pending& p) {
    // Checked before each callback, as an earlier one in the batch may have destroyed the listener
    // and left the raw pointer dangling.
    if (listener_ && listenerObject_ != Handle{} && !Object::resolve(listenerObject_)) listener_ = nullptr;
    if (!listener_) return;
    switch (p.callback) {
        case Callback::Loaded:
            return listener_->onRewardedVideoLoaded(false);
        case Callback::FailedToLoad:
            return listener_->onRewardedVideoFailedToLoad();
        case Callback::ShowFailed:
            return listener_->onRewardedVideoShowFailed();
        case Callback::Shown:
            return listener_->onRewardedVideoShown();
        case Callback::Clicked:
            return listener_->onRewardedVideoClicked();
        case Callback::Closed:
            return listener_->onRewardedVideoClosed(p.flag);
        case Callback::Finished:
            return listener_->onRewardedVideoFinished(rewardAmount_, rewardName_);
        case Callback::Expired:
            return listener_->onRewardedVideoExpired();
    }
}

}  // namespace kz
