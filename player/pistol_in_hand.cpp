/*
 * Passes this object's enabling and disabling on to the gun as its in-hand flag, through the
 * shared hold().
 */
#include "player/pistol_in_hand.h"

void PistolInHand::onEnable() {
    hold(true);
}

void PistolInHand::onDisable() {
    hold(false);
}

void PistolInHand::hold(bool inHand) {
    ShootingScript* pistol = gun.get();
    if (!pistol) return warned_.warn(*this, 0, "PistolInHand.gun is not set; no pistol is taken in hand");
    pistol->pistol = inHand;
    if (!inHand) pistol->pressShootButton = false;
}
