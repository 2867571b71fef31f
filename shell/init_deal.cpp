/*
 * Shows an interstitial ad through the instance set in awake(); without one, showAtMoment() does
 * nothing.
 */
#include "shell/init_deal.h"

#include "platform/ads/ads.h"

void InitDeal::awake() {
    instance = this;
}

void InitDeal::ShowInterAds() {
    kz::Ads::show(kz::Ads::kInterstitial);
}

void InitDeal::showAtMoment() {
    if (InitDeal* deal = instance.get()) deal->ShowInterAds();
}
