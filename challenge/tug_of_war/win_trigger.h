#pragma once

#include "challenge/tug_of_war/kanat_game.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"

// The finish volume of the tug of war: the rope end that reaches it decides the quest.
class winTrigger : public kz::Behaviour {
public:
    kz::Ref<KanatGame> kgame;  // scene-set

    void onTriggerEnter(kz::Collider& other) override;
};
KZ_FIELDS(winTrigger, kgame)
