/*
 * Forwards the static SDK calls to the SimulatedAds service of the current world, so advert state
 * belongs to that world and none is kept here. Those calls look the service up through service(),
 * which logs a warning with the call's name and returns null when no world is running. The call is
 * then dropped, and isLoaded answers false. buildAppKey is the exception: it needs no world,
 * because its value is fixed at build time.
 */
#include "platform/ads/ads.h"

#include "platform/ads/simulated_ads.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

#ifndef KZ_ADS_APP_KEY
#error "KZ_ADS_APP_KEY is set by platform/ads/CMakeLists.txt"
#endif

namespace kz {

namespace {
// The advertising service of the running world; null (with a warning) when there is none.
SimulatedAds* service(const char* call) {
    if (World* world = World::current()) return &world->service<SimulatedAds>();
    Log::warning("ads", std::string(call) + ": no game is running");
    return nullptr;
}
}  // namespace

std::string_view Ads::buildAppKey() {
    return KZ_ADS_APP_KEY;
}

void Ads::setTestMode(bool testing) {
    if (SimulatedAds* ads = service("setTestMode")) ads->setTestMode(testing);
}

void Ads::disableLocationCheck() {
    if (SimulatedAds* ads = service("disableLocationCheck")) ads->disableLocationCheck();
}

void Ads::muteVideosWhenCallsMuted(bool mute) {
    if (SimulatedAds* ads = service("muteVideosWhenCallsMuted")) ads->muteVideosWhenCallsMuted(mute);
}

void Ads::initialize(std::string_view appKey, int adTypes) {
    if (SimulatedAds* ads = service("initialize")) ads->initialize(appKey, adTypes);
}

void Ads::setRewardedVideoCallbacks(RewardedVideoListener* listener) {
    if (SimulatedAds* ads = service("setRewardedVideoCallbacks")) ads->setRewardedVideoCallbacks(listener);
}

bool Ads::isLoaded(int adTypes) {
    SimulatedAds* ads = service("isLoaded");
    return ads && ads->isLoaded(adTypes);
}

void Ads::show(int adTypes) {
    if (SimulatedAds* ads = service("show")) ads->show(adTypes);
}

}  // namespace kz
