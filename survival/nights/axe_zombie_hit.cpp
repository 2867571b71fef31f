/*
 * Passes each axe contact to the linked zombie as one blow and plays the thud, even when no zombie
 * is linked.
 */
#include "survival/nights/axe_zombie_hit.h"

#include "platform/audio/audio_source.h"
#include "survival/nights/ai99_zombie.h"

void axeZombieHit::onTriggerEnter(kz::Collider& other) {
    if (!other.compareTag(kAxeTag)) return;
    if (AI99_Zombie* zombie = aisrc.get()) zombie->hitZombie(AI99_Zombie::kAxeDamage);
    if (kz::AudioSource* thud = gameObject().getComponent<kz::AudioSource>()) thud->Play();
}
