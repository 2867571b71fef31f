/*
 * Launches one rocket per request, made through the shoot flag or by calling shooting() directly.
 */
#include "player/rocket_pusk.h"

#include "player/projectile.h"

void rocketPusk::update() {
    if (!shoot) return;
    // Cleared whether or not the launch works, so a missing template is not tried again every
    // frame.
    shoot = false;
    shooting();
}

void rocketPusk::shooting() {
    const kz::Rigidbody* prototype = Projectile::bodyOf(rocket.get());
    if (!prototype)
        warned_.warn(*this, 0, "rocketPusk.rocket is not set or has no Rigidbody; nothing launches");
    else if (!point)
        warned_.warn(*this, 1, "rocketPusk.point is not set; nothing launches");
    else
        Projectile::launch(*prototype, *point, speed);
}
