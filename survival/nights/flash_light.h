#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

// The torch button: switches the player's light on and off.
class FlashLight : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> sLight;

    void flashLight();
};
KZ_FIELDS(FlashLight, sLight)
KZ_OPS(FlashLight, flashLight)
