#pragma once

#include "player/inventory_script.h"

// The nights' inventory slots and the few ways its objects use them.
struct NightSlots {
    static constexpr int kAxe = InventoryScript::kAxeSlot;
    static constexpr int kLogs = 1;
    static constexpr int kGrain = 2;
    static constexpr int kPies = InventoryScript::kThrowSlot;
    static constexpr int kSaplings = InventoryScript::kPlantSlot;

    // The slot's count; 0 without an inventory or such a slot.
    static int count(int slot);
    // Sets the slot's count and refreshes the display, without the pickup sound; nothing without the slot.
    static void setCount(int slot, int value);
    // The selected slot; none without an inventory.
    static int selected();
};
