/*
 * Puts a lock in front of Door's toggle, with `key` as the switch between the two behaviours. A
 * missing inventory, a list too short or an empty slot each end the use with the lock unchanged,
 * so this path sets `key` only after finding a key.
 */
#include "village/door_key.h"

#include "player/inventory_script.h"
#include "village/scene_ref.h"

namespace {
// Door's own problems come first in the shared set.
enum Problem { kNoInventory = 8, kShortInventory, kNoKnock, kNoKeySound };
}  // namespace

void DoorKey::Interact() {
    if (key) {
        openDoor();
        return;
    }
    InventoryScript* inventory = InventoryScript::instance.get();
    if (!inventory) {
        warned_.warn(*this, kNoInventory, "there is no InventoryScript in the scene; the door stays locked");
        return;
    }
    // Slot 10 needs at least 11 entries, or the read below would run past the end.
    if (static_cast<int>(inventory->counts.size()) <= kKeySlot) {
        warned_.warn(*this, kShortInventory, "the inventory has no key slot; the door stays locked");
        return;
    }
    if (inventory->counts[kKeySlot] <= 0) {
        hint_.show(*this, podskazka, kHintSeconds, "podskazka");
        return;
    }
    unlock();
    inventory->counts[kKeySlot] = 0;
    inventory->connectInventory();
    // Keys held in the hand are gone with the rest.
    if (inventory->currentIndex == kKeySlot) inventory->clearInventory();
}

void DoorKey::unlock() {
    // Set before the optional scene references are looked at, so a missing knock or sound costs a
    // warning but not the unlocking.
    key = true;
    if (auto* knock = orWarn(animStuk, warned_, *this, kNoKnock, "animStuk is not set; no knocking to stop"))
        knock->setEnabled(false);
    if (auto* sound =
            orWarn(audKey, warned_, *this, kNoKeySound, "audKey is not set; the lock turns silently"))
        sound->Play();
}
