#pragma once

#include "platform/assets/fields.h"
#include "scene/tag_trigger.h"

// A checkpoint of the checkpoint run: the player ("Player1") reaching it moves the run on.
class WaypTrigger : public TagTrigger {
public:
    WaypTrigger();

protected:
    void entered(kz::Collider& other) override;
};
KZ_FIELDS(WaypTrigger)
