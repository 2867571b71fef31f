#include <string>

#include "platform/ads/simulated_ads.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/sim/sim_script.h"
#include "platform/sim/sim_verbs.h"
#include "platform/sim/sim_world.h"

namespace kz {

namespace {

AdKind kindOf(const SimValue& v) {
    return v.asString() == "interstitial" ? AdKind::Interstitial : AdKind::RewardedVideo;
}

// The object at the command's path, or null with `what` saying there is none.
GameObject* objectAt(SimWorld& w, const SimCommand& c, std::string& what) {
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
    w.world().service<SimulatedAds>().setRewardedOutcome(outcome == "finished"  ? RewardedOutcome::Finished
                                                         : outcome == "skipped" ? RewardedOutcome::Skipped
                                                                                : RewardedOutcome::Failed);
    return true;
}

bool expectPlaying(SimWorld& w, const SimCommand& c, std::string& what) {
    GameObject* go = objectAt(w, c, what);
    if (!go) return false;
    const auto sources = go->getComponents<AudioSource>();
    if (sources.empty()) return what = "the object has no AudioSource", false;
    bool playing = false;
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

bool expectAds(SimWorld& w, const SimCommand& c, std::string& what) {
    const int shown = w.world().service<SimulatedAds>().shownCount(kindOf(c.args[0]));
    if (shown == c.args[1].asInt()) return true;
    what = std::to_string(shown) + " shown";
    return false;
}

const SimVerbHandler kHandlers[] = {
    {"ads", setAdLoaded},
    {"ads outcome", setAdOutcome},
    {"expect playing", expectPlaying},
    {"expect played", expectPlayed},
    {"expect animator", expectAnimator},
    {"expect ads", expectAds},
};

}  // namespace

std::span<const SimVerbHandler> serviceVerbHandlers() {
    return kHandlers;
}

}  // namespace kz
