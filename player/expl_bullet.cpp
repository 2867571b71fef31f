/*
 * Activates the explosion object on a collision, whatever was hit.
 */
#include "player/expl_bullet.h"

void ExplBullet::onCollisionEnter(kz::Collision&) {
    if (kz::GameObject* burst = explosion.get())
        burst->setActive(true);
    else
        warned_.warn(*this, 0, "ExplBullet.explosion is not set; the impact shows nothing");
}
