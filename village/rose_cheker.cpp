/*
 * Polls the inventory until the rose slot reaches its target, then shows the two objects and
 * destroys its own, which ends the polling. A missing inventory or slot is looked for again on the
 * next update.
 */
#include "village/rose_cheker.h"

#include "platform/core/world.h"
#include "player/inventory_script.h"
#include "shell/panel_helpers.h"

namespace {
enum Problem { kNoInventory, kNoRoseSlot };
}  // namespace

void roseCheker::update() {
    const InventoryScript* inventory = InventoryScript::instance.get();
    if (!inventory) {
        warned_.warn(*this, kNoInventory, "roseCheker: the scene has no InventoryScript to count roses in");
        return;
    }
    // Index 13 needs a list of at least 14 entries.
    if (static_cast<int>(inventory->counts.size()) <= kRoseSlot) {
        warned_.warn(*this, kNoRoseSlot, "roseCheker: the inventory has no rose slot 13");
        return;
    }
    if (inventory->counts[kRoseSlot] < kRosesNeeded) return;
    setShown(roseTrigger, true);
    setShown(roseWaypoint, true);
    kz::Destroy(&gameObject());
}
