#include "village/rose_minus.h"

#include "platform/store/store.h"
#include "player/inventory_script.h"
#include "shell/keys.h"
#include "shell/tags.h"
#include "village/rose_cheker.h"

roseMinus::roseMinus() : TagTrigger(Tags::kPlayer1) {}

void roseMinus::entered(kz::Collider&) {
    if (InventoryScript* inventory = InventoryScript::instance.get();
        inventory && static_cast<int>(inventory->counts.size()) > roseCheker::kRoseSlot) {
        // Roses held in the hand go with the rest, or the hand would show what the slot no longer has.
        const bool held = inventory->currentIndex == roseCheker::kRoseSlot;
        inventory->counts[roseCheker::kRoseSlot] = 0;
        inventory->connectInventory();
        if (held) inventory->clearInventory();
    } else {
        warned_.warn(*this, 0, "roseMinus: no InventoryScript with a rose slot 13 to take the roses from");
    }
    kz::Store::current().setInt(Keys::kRoseQuest, 1);
}
