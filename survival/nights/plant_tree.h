#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/physics/character_controller.h"

// The plant button: a sapling from the inventory goes into the ground in front of the player, who must
// stand on the ground and hold one; otherwise the error sound says no.
class PlantTree : public kz::Behaviour {
public:
    kz::Ref<kz::Transform> spawnPoint;
    kz::Ref<kz::CharacterController> controller;  // the player's body: on the ground or not
    kz::Ref<kz::GameObject> treeTemplate;          // a sapling with TreeGrowe

    void plant();
};
KZ_FIELDS(PlantTree, spawnPoint, controller, treeTemplate)
KZ_OPS(PlantTree, plant)
