/*
 * Turns grain into goods, goods into raw pies and twelve raw pies into a carried tray. `counts` is
 * the working stock: opening the table loads the grain slot into it, the crafts change it, and
 * connectCraft writes the grain back and redraws the panel. The canCraft checks both set the
 * buttons and guard the crafts, so what is shown and what is allowed agree.
 */
#include "survival/nights/craft_table.h"

#include <string>

#include "shell/panel_helpers.h"
#include "survival/nights/night_slots.h"

namespace {

bool carryingTray() {
    const InventoryScript* inventory = InventoryScript::instance.get();
    return inventory && inventory->givePodnos;
}

void setUsable(const kz::Ref<kz::Button>& button, bool usable) {
    if (kz::Button* widget = button.get()) widget->interactable = usable;
}

}  // namespace

void CraftTable::checkFields(const CraftTable& table, kz::LoadContext& ctx) {
    if (table.counts.size() < static_cast<size_t>(kStocks))
        ctx.fieldError("counts", "needs " + std::to_string(kStocks) + " stocks (grain, two goods, raw pies), got " +
                                     std::to_string(table.counts.size()));
}

bool CraftTable::canCraft1() const {
    return counts.size() >= kStocks && counts[kGrain] >= kGrainPerCraft;
}

bool CraftTable::canCraft2() const {
    // A tray in hand takes no second one: its raw pies would have nowhere to go.
    return counts.size() >= kStocks && counts[kGoodA] > 0 && counts[kGoodB] > 0 && !carryingTray();
}

void CraftTable::Interact() {
    if (counts.size() < kStocks) return;
    // Must come before connectCraft, which writes this entry back to the slot; the other way
    // round, a stale number would overwrite the player's grain.
    counts[kGrain] = NightSlots::count(NightSlots::kGrain);
    connectCraft();
    setShown(uiCraft, true);
}

void CraftTable::connectCraft() {
    if (counts.size() < kStocks) return;
    NightSlots::setCount(NightSlots::kGrain, counts[kGrain]);
    for (size_t i = 0; i < counts.size(); ++i) {
        if (i < texts.size()) showNumber(texts[i], counts[i]);
        if (i < buttons.size()) setUsable(buttons[i], counts[i] > 0);
    }
    setUsable(craftButton1, canCraft1());
    setShown(min1, !canCraft1());
    setUsable(craftButton2, canCraft2());
    setShown(min2, !canCraft2());
}

void CraftTable::craft1() {
    if (!canCraft1()) return;
    counts[kGrain] -= kGrainPerCraft;
    ++counts[kGoodA];
    ++counts[kGoodB];
    connectCraft();
}

void CraftTable::craft2() {
    if (!canCraft2()) return;
    --counts[kGoodA];
    --counts[kGoodB];
    counts[kRawPies] += kPiesPerCraft;
    connectCraft();
    // From an empty stock the first craft gives 6 and stops here; the second gives 12 and fills
    // the tray.
    if (counts[kRawPies] != kPiesPerTray) return;
    podnosGive();
    counts[kRawPies] -= kPiesPerTray;
    // Refreshes again because the raw pies have dropped and the tray now in hand blocks the second
    // recipe.
    connectCraft();
}

void CraftTable::podnosGive() {
    if (InventoryScript* inventory = InventoryScript::instance.get()) {
        inventory->givePodnos = true;
        inventory->clearInventory();
    }
    setShown(uiCraft, false);
    setShown(uiPlayer, false);
    setShown(podnosHand, true);
}
