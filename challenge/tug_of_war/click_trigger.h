#pragma once

#include "challenge/tug_of_war/kanat_game.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"

// A block of the tug of war's row: the marker entering it tells the game whether it is on green. Leaving
// tells nothing, so the game keeps the last block's colour.
class ClickTrigger : public kz::Behaviour {
public:
    kz::Ref<KanatGame> gameScript;  // scene-set
    bool isgreen = false;           // scene-set: this block is green

    void onTriggerEnter(kz::Collider& other) override;
};
KZ_FIELDS(ClickTrigger, gameScript, isgreen)
