/*
 * Tests for a sapling and firm footing before anything is spent, so a refused press costs nothing.
 */
#include "survival/nights/plant_tree.h"

#include "platform/assets/instantiate.h"
#include "survival/nights/day_controller.h"
#include "survival/nights/night_slots.h"

void PlantTree::plant() {
    const kz::CharacterController* body = controller.get();
    if (NightSlots::count(NightSlots::kSaplings) <= 0 || !body || !body->isGrounded()) {
        DayController::refuse();
        return;
    }
    // The instance needs no check: a count above 0 is only returned when an inventory exists.
    InventoryScript::instance->takeInventory(NightSlots::kSaplings);
    const kz::Transform& at = spawnPoint ? *spawnPoint : transform();
    kz::Instantiate(treeTemplate.get(), at.position(), at.rotation());
}
