#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// Shows an interstitial when the player walks into its volume.
class InitTrigger : public kz::Behaviour {
public:
    void onTriggerEnter(kz::Collider& other) override;
};
KZ_FIELDS(InitTrigger)
