/*
 * Carries out the script commands that drive or check adverts, sounds and animators. The table at
 * the end pairs each verb's full name with a handler, which reads its arguments by position and
 * either changes the world or compares its state with what the script expects. A handler returns
 * true when the command succeeded or the expectation held; on false it has put the reason in
 * `what`. Handlers keep no state between calls: it lives in the ads service and the scene's
 * components. Required arguments are indexed without a size check, so they must have been checked
 * against the verb's specification beforehand.
 */
#include <span>
#include <string>

#include "platform/ads/simulated_ads.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/sim/sim_script.h"
#include "platform/sim/sim_verbs.h"
#include "platform/sim/sim_world.h"

namespace kz {

namespace {

// Any word other than "interstitial" selects the rewarded video, so a further kind of advert needs
// its own branch here.
AdKind kindOf(const SimValue& v) {
    return v.asString() == "interstitial" ? AdKind::Interstitial : AdKind::RewardedVideo;
}

// The object at the command's path, or null with `what` saying there is none.
GameObject* objectAt(SimWorld& w, const SimCommand& c, std::string& what) {
    // The path is read from argument 0, so every verb that uses this helper must take its path
    // first.
    GameObject* go = w.find(c.args[0].asString());
    if (!go) what = "no object at that path";
    return go;
}

bool setAdLoaded(SimWorld& w, const SimCommand& c, std::string&) {
    w.world().service<SimulatedAds>().setLoaded(kindOf(c.args[0]), c.args[1].asString() == "loaded");
    return true;
}

bool setAdOutcome(SimWorld& w, const SimCommand& c, std::string&) {
    const std::string& outcome = c.args[0].asString();
    // Any word other than "finished" or "skipped" ends up as Failed.
    w.world().service<SimulatedAds>().setRewardedOutcome(outcome == "finished"  ? RewardedOutcome::Finished
                                                         : outcome == "skipped" ? RewardedOutcome::Skipped
                                                                                : RewardedOutcome::Failed);
    return true;
}

bool expectPlaying(SimWorld& w, const SimCommand& c, std::string& what) {
    GameObject* go = objectAt(w, c, what);
    if (!go) return false;
    const auto sources = go->getComponents<AudioSource>();
    // The comma expression stores the reason and then yields false. An object without a source
    // fails even when the script expects silence.
    if (sources.empty()) return what = "the object has no AudioSource", false;
    bool playing = false;
    // One sounding source is enough, so expecting false holds only when all the object's sources
    // are silent.
    for (const AudioSource* s : sources) playing = playing || s->isSounding();
    if (playing == c.args[1].asBool()) return true;
    what = playing ? "a sound was playing" : "nothing was playing";
    return false;
}

bool expectPlayed(SimWorld& w, const SimCommand& c, std::string& what) {
    GameObject* go = objectAt(w, c, what);
    if (!go) return false;
    const auto sources = go->getComponents<AudioSource>();
    if (sources.empty()) return what = "the object has no AudioSource", false;
    // Counts are added up over the object's sources and must match exactly: sources played 2 and 1
    // times satisfy 3, but not 2.
    int played = 0;
    for (const AudioSource* s : sources) played += s->playCount();
    if (played == c.args[1].asInt()) return true;
    what = "played " + std::to_string(played) + " times";
    return false;
}

bool expectAnimator(SimWorld& w, const SimCommand& c, std::string& what) {
    GameObject* go = objectAt(w, c, what);
    if (!go) return false;
    const Animator* animator = go->getComponent<Animator>();
    if (!animator) return what = "the object has no Animator", false;
    if (animator->currentStateName() == c.args[1].asString()) return true;
    what = "the state was \"" + animator->currentStateName() + "\"";
    return false;
}

Animator* animatorAt(SimWorld& w, const SimCommand& c, std::string& what) {
    GameObject* go = objectAt(w, c, what);
    Animator* animator = go ? go->getComponent<Animator>() : nullptr;
    // Testing `go` keeps the reason objectAt has already written when the object itself was not
    // found.
    if (go && !animator) what = "the object has no Animator";
    return animator;
}

bool sendAnimationEvent(SimWorld& w, const SimCommand& c, std::string& what) {
    Animator* animator = animatorAt(w, c, what);
    if (!animator) return false;
    const std::string& function = c.args[1].asString();
    // The event's value is optional; without a third argument a default-constructed Value is sent.
    if (animator->sendEvent(function, c.args.size() > 2 ? simToValue(c.args[2]) : Value())) return true;
    what = "no behaviour of the object has an operation \"" + function + "\"";
    return false;
}

bool expectParameter(SimWorld& w, const SimCommand& c, std::string& what) {
    const Animator* animator = animatorAt(w, c, what);
    if (!animator) return false;
    const Value have = animator->parameterValue(c.args[1].asString());
    // Null stands for an unknown parameter and is handled first, so that a wrong name is reported
    // as such and not as a differing value.
    if (have.isNull()) {
        what = "the animator has no parameter \"" + c.args[1].asString() + "\"";
        return false;
    }
    // The argument count picks the test. With three arguments the last is the expected value; with
    // more, everything from index 2 on goes to simNumberHolds, and a parameter that isn't a number
    // fails before that call.
    const bool held = c.args.size() > 3
                          ? have.isNumber() && simNumberHolds(have.asNumber(), std::span(c.args).subspan(2))
                          : simSameValue(have, c.args[2]);
    if (held) return true;
    what = "was " + have.toJson();
    return false;
}

// Names are matched one by one, and whatever matches none of them becomes Expired.
SimulatedAds::Callback callbackOf(const std::string& name) {
    using C = SimulatedAds::Callback;
    if (name == "loaded") return C::Loaded;
    if (name == "failedToLoad") return C::FailedToLoad;
    if (name == "showFailed") return C::ShowFailed;
    if (name == "shown") return C::Shown;
    if (name == "clicked") return C::Clicked;
    if (name == "closed") return C::Closed;
    if (name == "finished") return C::Finished;
    return C::Expired;
}

bool sendAdCallback(SimWorld& w, const SimCommand& c, std::string&) {
    // The flag is optional: the size test comes first so that an absent argument reads as false
    // instead of being indexed.
    w.world().service<SimulatedAds>().sendLater(callbackOf(c.args[0].asString()),
                                                c.args.size() > 1 && c.args[1].asBool());
    return true;
}

bool setAdSeconds(SimWorld& w, const SimCommand& c, std::string&) {
    // asNumber takes an Int or a Float, so 5 and 5.0 set the same length.
    w.world().service<SimulatedAds>().setAdvertSeconds(static_cast<float>(c.args[0].asNumber()));
    return true;
}

// Serves both "ads click" and "ads close". The check for a showing advert comes first, so with
// none on the screen the command fails with a reason and neither action is called.
bool touchAdvert(SimWorld& w, const SimCommand& c, std::string& what) {
    SimulatedAds& ads = w.world().service<SimulatedAds>();
    if (!ads.showing()) return what = "no advert is on the screen", false;
    c.verb == "ads click" ? ads.clickAdvert() : ads.closeAdvert();
    return true;
}

bool expectAds(SimWorld& w, const SimCommand& c, std::string& what) {
    // Only adverts of the named kind are counted, and the number must be equal, not merely
    // reached.
    const int shown = w.world().service<SimulatedAds>().shownCount(kindOf(c.args[0]));
    if (shown == c.args[1].asInt()) return true;
    what = std::to_string(shown) + " shown";
    return false;
}

// touchAdvert compares the verb with the text "ads click", so renaming that row alone would turn
// its clicks into closes.
const SimVerbHandler kHandlers[] = {
    {"ads", setAdLoaded},
    {"ads outcome", setAdOutcome},
    {"ads callback", sendAdCallback},
    {"ads seconds", setAdSeconds},
    {"ads click", touchAdvert},
    {"ads close", touchAdvert},
    {"animation event", sendAnimationEvent},
    {"expect parameter", expectParameter},
    {"expect playing", expectPlaying},
    {"expect played", expectPlayed},
    {"expect animator", expectAnimator},
    {"expect ads", expectAds},
};

}  // namespace

// The span views a static array, so it stays valid after the call and the caller owns nothing.
std::span<const SimVerbHandler> serviceVerbHandlers() {
    return kHandlers;
}

}  // namespace kz
