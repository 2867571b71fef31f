#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

// Shows interstitial adverts for the scene's other components (menu play, giving up, pause exit...).
class InitDeal : public kz::Behaviour {
public:
    static inline kz::Ref<InitDeal> instance;

    void awake() override;

    // Asks the SDK for an interstitial without testing readiness: one that is not ready is simply not shown.
    void ShowInterAds();
    // The interstitial of a moment of play, through the scene's instance; nothing when the scene has none.
    static void showAtMoment();
};
KZ_FIELDS(InitDeal)
KZ_OPS(InitDeal, ShowInterAds)
