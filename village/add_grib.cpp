/*
 * Supplies what the collectible does at the moments its base class chooses: it switches the
 * animation and hands over the items. A missing animator or inventory leads to a warning.
 */
#include "village/add_grib.h"

#include "player/inventory_script.h"
#include "village/scene_ref.h"

namespace {
// Separate keys, so each problem has its own warning.
enum Problem { kNoAnim, kNoInventory };
}  // namespace

void addGrib::checkFields(const addGrib& grib, kz::LoadContext& ctx) {
    checkSpeed(grib.speed, ctx);
}

void addGrib::starting() {
    play("liv");
}

void addGrib::stopping() {
    play("idle");
}

void addGrib::give() {
    if (auto* inventory = orWarn(InventoryScript::instance, warned_, *this, kNoInventory,
                                 "there is no InventoryScript in the scene; the items are lost"))
        inventory->addInventory(id, addCount);
}

void addGrib::play(const char* state) {
    if (auto* animator =
            orWarn(anim, warned_, *this, kNoAnim, "anim is not set; the collectible does not move"))
        animator->Play(state);
}
