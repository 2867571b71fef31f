#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

// On the player's trigger volume in the red light race: a pie that reaches the player once the doll has
// marked them for death takes the player off the field and leaves the death effect in their place.
class TriggerDidu : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> player;         // scene-set: the player's root object
    kz::Ref<kz::Transform> playerArmature;  // scene-set: the player's body, where the effect appears
    kz::Ref<kz::GameObject> deathTemplate;  // scene-set: template of the death effect

    void onTriggerEnter(kz::Collider& other) override;
};
KZ_FIELDS(TriggerDidu, player, playerArmature, deathTemplate)
