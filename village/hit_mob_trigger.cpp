/*
 * Supplies the bullet's side of a quest trigger: the bullet is destroyed, SchetKills counts the
 * hit and the target's animation plays.
 */
#include "village/hit_mob_trigger.h"

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "player/player_warning.h"
#include "shell/tags.h"
#include "village/schet_kills.h"

hitMobTrigger::hitMobTrigger() : QuestPieceTrigger(Tags::kBullet, kNoHide) {}

void hitMobTrigger::used(kz::Collider& bullet) {
    // A bullet may carry several colliders: it is its body that goes.
    kz::Rigidbody* body = bullet.attachedRigidbody();
    // A collider without a body falls back to its own object.
    kz::Destroy(body ? &body->gameObject() : &bullet.gameObject());
    if (SchetKills* counter = SchetKills::instance.get())
        counter->killad();
    else
        playerWarning(*this, "the target was hit but the scene has no SchetKills");
    // The animator is optional: without one the hit still counts and no warning is given.
    if (kz::Animator* anim = gameObject().getComponent<kz::Animator>()) anim->Play("hit");
}
