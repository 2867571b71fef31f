#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

// Switches the player's controller object on, off and on again when the quest starts, so that the
// character starts fresh where the quest placed it.
class controllerSpawn : public kz::Behaviour {
public:
    // Seconds of scaled time between the switches.
    static constexpr float kSwitchDelay = 0.025f;

    kz::Ref<kz::GameObject> cont;  // scene-set: the player's controller object

    void start() override;

private:
    kz::Routine respawn();
};
KZ_FIELDS(controllerSpawn, cont)
