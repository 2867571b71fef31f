#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "player/shooting_script.h"
#include "player/warned_once.h"

// Puts `gun` in the player's hand exactly while its own object shows (the
// pistol model in view): the scene's pistol fires only then, and the left
// button throws again once it is put away. Putting it away also lets go of
// the fire button, whose release the hidden button can no longer send.
class PistolInHand : public kz::Behaviour {
public:
    kz::Ref<ShootingScript> gun;

    void onEnable() override;
    void onDisable() override;

private:
    void hold(bool inHand);

    WarnedOnce warned_;
};
KZ_FIELDS(PistolInHand, gun)
