#include "player/take_predmet.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "player/inventory_script.h"

namespace IRL {

void TakePredmet::Interact() {
    // The object lingers until the end of the frame: a second use must not pay twice.
    if (taken_) return;
    taken_ = true;
    if (InventoryScript* inventory = InventoryScript::instance.get())
        inventory->addInventory(invIndex, value);
    else
        kz::Log::warning("inventory", "\"" + kz::World::pathOf(gameObject()) +
                                          "\" was taken with no InventoryScript in the scene");
    onTaken.Invoke();
    kz::Destroy(&gameObject());
}

}  // namespace IRL
