/*
 * Runs one zombie from its first frame to its removal. Two coroutines that restart themselves work
 * beside the per-frame update: one rerolls whether it hunts, the other bites while the player
 * stays in the trigger. They meet in shared flags: `moveToPlayer` steers the update, `attck` gates
 * the bite, and `death` shuts the update, the trigger handlers and the bite. Pie and axe damage
 * both pass through hitZombie, which calls deathAI once the hit points run out.
 */
#include "survival/nights/ai99_zombie.h"

#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "shell/tags.h"
#include "survival/nights/hp_gg99.h"
#include "survival/nights/spawner99_ai.h"
#include "village/random_voice_lizard.h"

void AI99_Zombie::start() {
    if (kz::GameObject* found = gameObject().world().findWithTag(Tags::kPlayer1)) player = &found->transform();
    startRoutine(iqrand());
    findWanderPoints(waypoints_group);
}

kz::Routine AI99_Zombie::iqrand() {
    // With iq 30 the rolls 0 to 30 hunt, 31 chances in 100; iq 0 still hunts on a roll of 0.
    moveToPlayer = iq >= kz::Random::Range(0, 100);
    co_await kz::wait(kRollPeriod);
    startRoutine(iqrand());
}

void AI99_Zombie::update() {
    if (death) return;
    const kz::Transform* target = player.get();
    if (!target) {
        wanderStep(kWanderReach);
        return;
    }
    distPl = kz::Vector3::Distance(transform().position(), target->position());
    // Two choices a frame, the later one winning: inside sight it hunts, but beyond its chase range
    // it still ends the frame heading for a wander point.
    if (distPl < minPlayerDist) {
        goTo(target->position());
        // Outlasts this frame: a player who steps back out is still hunted within maxPlayerDist
        // until the next roll decides anew.
        moveToPlayer = true;
    } else {
        wanderStep(kWanderReach);
    }
    if (moveToPlayer && distPl < maxPlayerDist)
        goTo(target->position());
    else
        wanderStep(kWanderReach);
}

void AI99_Zombie::onTriggerEnter(kz::Collider& other) {
    if (death) return;
    if (other.compareTag(Tags::kPlayer1)) {
        attck = true;
        stopWalking();
        // Leaving and coming back during a wind-up must not start a second bite loop.
        stopRoutine(bite_);
        bite_ = startRoutine(attackPlayer());
    } else if (other.compareTag(Tags::kPie)) {
        hitZombie(kPieDamage);
    }
}

void AI99_Zombie::onTriggerExit(kz::Collider& other) {
    if (death || !other.compareTag(Tags::kPlayer1)) return;
    attck = false;
    resumeWalking();
    play("run");
}

kz::Routine AI99_Zombie::attackPlayer() {
    if (!attck || !player || death) {
        if (!death) play("run");
        co_return;
    }
    play("attack");
    co_await kz::wait(kWindUp);
    // A player who left during the wind-up takes no damage, and the loop ends here.
    if (!attck) co_return;
    if (HP_GG99* health = HP_GG99::instance.get()) health->hpHit(damage);
    co_await kz::wait(kBiteRest);
    // The handle must follow the newest run, since a new contact and deathAI stop the loop through
    // it.
    bite_ = startRoutine(attackPlayer());
}

void AI99_Zombie::hitZombie(int damageTaken) {
    // The blows that land on a falling zombie change nothing: it dies once.
    if (death) return;
    hp -= damageTaken;
    if (hp > 0) return;
    attck = false;
    deathAI();
    // The dead keep quiet.
    if (randomVoiceLizard* voice = gameObject().getComponent<randomVoiceLizard>()) voice->setEnabled(false);
    if (kz::AudioSource* sound = gameObject().getComponent<kz::AudioSource>()) sound->setEnabled(false);
}

void AI99_Zombie::deathAI() {
    if (death) return;
    // Set before anything else, so that a second call returns above and the spawner counts this
    // zombie out once.
    death = true;
    stopRoutine(bite_);
    stopWalking();
    if (auto* body = gameObject().getComponent<kz::CharacterController>()) body->setEnabled(false);
    if (auto* box = gameObject().getComponent<kz::BoxCollider>()) box->setEnabled(false);
    play("death");
    if (Spawner99AI* spawner = spawner_mob.get()) spawner->minusMob();
    startRoutine(destroyObject());
}

kz::Routine AI99_Zombie::destroyObject() {
    co_await kz::wait(kRemoveDelay);
    kz::Destroy(&gameObject());
}

void AI99_Zombie::play(const char* state) {
    if (kz::Animator* animator = anim.get()) animator->Play(state);
}
