#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"
#include "village/door.h"

// A volume in front of a door: a creature tagged "mob" walking in opens the
// door when it is closed.
class triggerMobDoor : public kz::Behaviour {
public:
    kz::Ref<Door> doorScript;  // the door it opens

    void onTriggerEnter(kz::Collider& other) override;

private:
    WarnedOnce warned_;
};
KZ_FIELDS(triggerMobDoor, doorScript)
