#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "survival/nights/ai99_zombie.h"

// A zombie's hit box: every axe swing ("axe") that enters it is one blow, with a thud.
class axeZombieHit : public kz::Behaviour {
public:
    static constexpr const char* kAxeTag = "axe";

    kz::Ref<AI99_Zombie> aisrc;

    void onTriggerEnter(kz::Collider& other) override;
};
KZ_FIELDS(axeZombieHit, aisrc)
