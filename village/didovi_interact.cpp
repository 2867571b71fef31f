/*
 * Answers a use by testing progress in a fixed order: Vare's order, then the jar, then the laser.
 * The first step that applies ends the use, so the one that hands over the jar does not show the
 * ending even if the laser is already down. Without a controller the player counts as not pumped
 * and the laser as up, so the jar can still be given.
 */
#include "village/didovi_interact.h"

#include "player/inventory_script.h"
#include "scene/object_list.h"
#include "village/game_controller.h"
#include "village/genalet_interact.h"
#include "village/scene_ref.h"

namespace {
enum Problem { kNoVare, kNoController, kNoInventory, kShortInventory, kNoTalk };
}  // namespace

void DidoviInteract::awake() {
    warnUnset(*this, {{"banka", banka}, {"kachalka", kachalka}, {"finishKT", finishKT}});
}

void DidoviInteract::Interact() {
    const genaletInteract* vare =
        orWarn(genaletInteract::instance, warned_, *this, kNoVare,
               "there is no genaletInteract (Vare) in the scene; her order is never done");
    if (!vare || !vare->isComplete) {
        hint_.show(*this, podskazka1, kHintSeconds, "podskazka1");
        return;
    }
    const GameController* controller =
        orWarn(GameController::instance, warned_, *this, kNoController,
               "there is no GameController in the scene; the player is never pumped up nor the laser down");
    const bool pumped = controller && controller->nakachan;
    // A false result, from a jar already held or an unusable inventory, falls through to the laser
    // check instead of ending the use.
    if (!pumped && giveJar()) return;
    if (controller && controller->isLazerDestroy) {
        setAllActive({finishKT}, true);
        return;
    }
    hint_.show(*this, podskazka2, kHintSeconds, "podskazka2");
}

bool DidoviInteract::giveJar() {
    InventoryScript* inventory = orWarn(InventoryScript::instance, warned_, *this, kNoInventory,
                                        "there is no InventoryScript in the scene; the jar cannot be given");
    if (!inventory) return false;
    // Slot 12 needs at least 13 entries; this must pass before the reference below is taken.
    if (static_cast<int>(inventory->counts.size()) <= kJarSlot) {
        warned_.warn(*this, kShortInventory, "the inventory has no jar slot; the jar cannot be given");
        return false;
    }
    int& jar = inventory->counts[kJarSlot];
    // Only a count of 0 earns a jar, so a player whose jar is gone but who is not yet pumped gets
    // another.
    if (jar != 0) return false;
    jar = 1;
    inventory->connectInventory();
    setAllActive({banka}, false);
    if (auto* talk =
            orWarn(audTalk, warned_, *this, kNoTalk, "audTalk is not set; Didovi hands it over silently"))
        talk->Play();
    setAllActive({kachalka}, true);
    return true;
}
