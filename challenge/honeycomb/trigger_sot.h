#pragma once

#include "challenge/honeycomb/soty_game.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"

// The honeycomb's target zone: tells the game whether the bar's marker is inside it.
class triggerSot : public kz::Behaviour {
public:
    kz::Ref<SotyGame> gameScript;  // scene-set

    void onTriggerEnter(kz::Collider& other) override;
    void onTriggerExit(kz::Collider& other) override;
};
KZ_FIELDS(triggerSot, gameScript)
