/*
 * Turns the button's press and release into the pistol's pressShootButton flag, which the pistol's
 * own update() reads when deciding to fire.
 */
#include "player/shoot_mobile.h"

void ShootMobile::awake() {
    instance = this;
}

void ShootMobile::onPointerDownRaceButton() {
    press(true);
}

void ShootMobile::onPointerUpRaceButton() {
    press(false);
}

void ShootMobile::press(bool held) {
    if (ShootingScript* pistol = sht.get())
        pistol->pressShootButton = held;
    else
        warned_.warn(*this, 0, "ShootMobile.sht is not set; the button fires nothing");
}
