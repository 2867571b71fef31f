/*
 * Turns a throw press into one launched item of the selected slot. update() asks the inventory
 * whether the throw slot is in hand before it reads the input; drop() can also be called directly,
 * so it makes its own checks. The template comes in beforehand through setLaunchTemplate().
 */
#include "player/rock_drop.h"

#include <cstddef>

#include "platform/app/cursor.h"
#include "platform/app/input.h"
#include "platform/app/key_code.h"
#include "player/inventory_script.h"
#include "player/projectile.h"
#include "player/shooting_script.h"

namespace {
// The problems a throw warns about once each.
enum Problem { kNoInventory, kNoBullet, kNoPoint };
}  // namespace

void RockDrop::awake() {
    inctance = this;
}

void RockDrop::setLaunchTemplate(kz::Ref<kz::Transform> launched) {
    bullet = launched;
}

bool RockDrop::throwPressed() const {
    // Q counts whether or not the pointer is locked or a pistol is in hand.
    if (kz::Input::GetKeyDown(kz::KeyCode::Q)) return true;
    // With the pistol in hand the left button fires it instead.
    const ShootingScript* pistol = ShootingScript::instance.get();
    return kz::Cursor::lockState() == kz::CursorLockMode::Locked && kz::Input::GetMouseButtonDown(0) &&
           !(pistol && pistol->pistol);
}

void RockDrop::update() {
    const InventoryScript* inventory = InventoryScript::instance.get();
    if (inventory && inventory->holds(InventoryScript::kThrowSlot) && throwPressed()) drop();
}

void RockDrop::drop() {
    InventoryScript* inventory = InventoryScript::instance.get();
    if (!inventory) {
        warned_.warn(*this, kNoInventory, "RockDrop finds no InventoryScript in the scene; nothing to throw");
        return;
    }
    // Copied now, because taking the last item resets currentIndex. With nothing selected it is
    // kNone, 99, which the size test below turns away while there are fewer than 100 slots.
    const int slot = inventory->currentIndex;
    if (slot < 0 || static_cast<size_t>(slot) >= inventory->counts.size() ||
        inventory->counts[static_cast<size_t>(slot)] <= 0)
        return;
    // Checked before the item is taken, so a throw that cannot fly keeps it.
    const kz::Rigidbody* prototype = Projectile::bodyOf(bullet.get());
    if (!prototype) {
        warned_.warn(*this, kNoBullet,
                     "RockDrop.bullet is not set or has no Rigidbody; the item stays in hand");
        return;
    }
    if (!point) {
        warned_.warn(*this, kNoPoint, "RockDrop.point is not set; the item stays in hand");
        return;
    }
    // Taking the last item clears the selection but not bullet, so prototype is still the template
    // of the item just taken.
    inventory->takeInventory(slot);
    Projectile::launch(*prototype, point->transform(), SpeedAim);
}
