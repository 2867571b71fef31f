#pragma once

#include "platform/assets/fields.h"
#include "scene/tag_trigger.h"

// Shows an interstitial when the player walks into its volume.
class InitTrigger : public TagTrigger {
public:
    InitTrigger();

protected:
    void entered(kz::Collider&) override;
};
KZ_FIELDS(InitTrigger)
