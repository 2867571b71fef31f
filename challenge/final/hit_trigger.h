#pragma once

#include "challenge/final/final_game_mg.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"

// A bot's hit volume in the final duel, on a trigger collider: every pie tagged "pie" that enters it is used
// up and takes a player out; the player's "Player1" collider entering it loses the duel.
class HitTrigger : public kz::Behaviour {
public:
    kz::Ref<FinalGameMg> gameScript;  // scene-set

    void onTriggerEnter(kz::Collider& other) override;
};
KZ_FIELDS(HitTrigger, gameScript)
