#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/physics/collider.h"

// The hit volume of a maze boss: a fired pie that enters it is one hit on the boss's bar (and is used up),
// the player's body entering it is caught.
class HitTriggerBoss : public kz::Behaviour {
public:
    bool kuzdra = false;  // scene-set: a hit shortens Kuzdra's bar
    bool vare = false;    // scene-set: a hit shortens Vare's bar (both may be set)

    void onTriggerEnter(kz::Collider& other) override;
};
KZ_FIELDS(HitTriggerBoss, kuzdra, vare)
