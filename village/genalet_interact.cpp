/*
 * Takes what the player carries of the ordered kinds and subtracts it from the order. Interact()
 * maps each kind to its inventory slot through kSlots, empties those slots, has the inventory
 * refresh itself, then lets showOrder() update the labels and check marks. Once isComplete is set,
 * further interactions do nothing.
 */
#include "village/genalet_interact.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_source.h"
#include "player/inventory_script.h"
#include "scene/object_list.h"
#include "village/scene_ref.h"

namespace {
enum Problem { kNoInventory, kShortInventory, kNoLabel, kNoVoice };

// The slot's count, or 0 for a slot the inventory lacks.
int* slotCount(InventoryScript& inventory, int slot) {
    return slot < static_cast<int>(inventory.counts.size()) ? &inventory.counts[static_cast<size_t>(slot)]
                                                            : nullptr;
}
}  // namespace

void genaletInteract::checkFields(const genaletInteract& vare, kz::LoadContext& ctx) {
    // Interact() and showOrder() index counts by kind without a bounds check, so exactly kKinds
    // entries are required.
    if (vare.counts.size() != kKinds)
        ctx.fieldError("counts", "needs " + std::to_string(kKinds) + " entries, got " +
                                     std::to_string(vare.counts.size()));
}

void genaletInteract::awake() {
    instance = this;
    if (txts.size() < kKinds || galka.size() < kKinds)
        warned_.warn(*this, kNoLabel, "txts and galka need 4 entries each; the missing ones do not show");
    warnUnset(*this, {{"pods2", pods2}});
}

void genaletInteract::Interact() {
    if (isComplete) return;
    InventoryScript* inventory = orWarn(InventoryScript::instance, warned_, *this, kNoInventory,
                                        "there is no InventoryScript in the scene; nothing can be given");
    if (!inventory) return;
    // The last slot, 11, is also the highest, so if it exists the others do too. A shorter
    // inventory can still give the kinds it has room for.
    if (!slotCount(*inventory, kSlots.back()))
        warned_.warn(
            *this, kShortInventory,
            "the inventory has no slot " + std::to_string(kSlots.back()) + "; that kind is never given");
    // Checked before anything changes, so empty hands bring up the hint and leave the order, the
    // voice and pods2 alone.
    const bool nothing = std::ranges::none_of(kSlots, [&](int slot) {
        const int* held = slotCount(*inventory, slot);
        return held && *held > 0;
    });
    if (nothing) {
        hint_.show(*this, pods1, kHintSeconds, "pods1");
        return;
    }
    for (size_t kind = 0; kind < kKinds; ++kind) {
        if (int* held = slotCount(*inventory, kSlots[kind])) {
            // Everything held is taken, even beyond the order: 3 wanted and 5 held leaves -2
            // wanted and 0 held. That is why the completion test accepts any count of 0 or less.
            counts[kind] -= *held;
            *held = 0;
        }
    }
    inventory->connectInventory();
    inventory->clearInventory();
    if (auto* voice = gameObject().getComponent<kz::AudioSource>())
        voice->Play();
    else
        warned_.warn(*this, kNoVoice, "Vare has no AudioSource; she takes the order silently");
    setAllActive({pods2}, false);
    showOrder();
    isComplete = std::ranges::all_of(counts, [](int wanted) { return wanted <= 0; });
}

void genaletInteract::showOrder() {
    for (size_t kind = 0; kind < kKinds; ++kind) {
        const bool filled = counts[kind] < 1;
        if (kind < txts.size() && txts[kind]) {
            txts[kind]->text = std::to_string(counts[kind]);
            if (filled) txts[kind]->gameObject().setActive(false);
        }
        if (filled && kind < galka.size() && galka[kind]) galka[kind]->setActive(true);
    }
}
