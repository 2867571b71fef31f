#include "challenge/maze/hit_trigger_boss.h"

#include "challenge/maze/boss_fight_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "shell/tags.h"

void HitTriggerBoss::onTriggerEnter(kz::Collider& other) {
    BossFightManager* fight = BossFightManager::instance.get();
    if (!fight) return;
    if (other.compareTag(Tags::kBullet)) {
        if (kuzdra) fight->hitKuzdra();
        if (vare) fight->hitVare();
        // The pie splats on the boss, so that it counts once and does not fly on into the other.
        kz::Rigidbody* body = other.attachedRigidbody();
        kz::Destroy(body ? &body->gameObject() : &other.gameObject());
    } else if (other.compareTag(Tags::kPlayer1)) {
        fight->death();
    }
}
