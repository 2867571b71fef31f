/*
 * Reads and writes inventory counts through slotCount, which looks the inventory up again on each
 * call and turns a missing one or a bad slot into null.
 */
#include "survival/nights/night_slots.h"

namespace {

// The pointer leads into the counts vector, so use it at once and don't keep it.
int* slotCount(int slot) {
    InventoryScript* inventory = InventoryScript::instance.get();
    if (!inventory || slot < 0 || static_cast<size_t>(slot) >= inventory->counts.size()) return nullptr;
    return &inventory->counts[static_cast<size_t>(slot)];
}

}  // namespace

int NightSlots::count(int slot) {
    const int* held = slotCount(slot);
    return held ? *held : 0;
}

void NightSlots::setCount(int slot, int value) {
    int* held = slotCount(slot);
    if (!held) return;
    *held = value;
    // A non-null slot has already proved that the instance exists.
    InventoryScript::instance->connectInventory();
}

int NightSlots::selected() {
    const InventoryScript* inventory = InventoryScript::instance.get();
    return inventory ? inventory->currentIndex : InventoryScript::kNone;
}
