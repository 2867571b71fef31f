/*
 * Chooses each frame between chasing the player and wandering, and turns trigger contacts into
 * damage or feeding. The choice hangs on moveToPlayer: hitKuzdra clears it and starts a timed rest
 * that sets it again. deathAI ends both for good, since update and the contacts do nothing once
 * death is set.
 */
#include "survival/nights/ai99_kuzdra.h"

#include "platform/physics/character_controller.h"
#include "shell/tags.h"
#include "survival/nights/day_controller.h"
#include "survival/nights/hp_gg99.h"
#include "survival/nights/night_checks.h"

namespace {
constexpr const char* kWanderTag = "waypoint";
}

void AI99_Kuzdra::start() {
    findWanderPoints(kWanderTag);
    if (!player) nightsWarning(*this, "AI99_Kuzdra.player is not set; he only wanders");
}

void AI99_Kuzdra::update() {
    if (death) return;
    if (kz::Animator* animator = anim.get()) animator->Play("run");
    const kz::Transform* target = player.get();
    // Kept current while he wanders too, as the satiety bar uses it.
    if (target) distPl = kz::Vector3::Distance(transform().position(), target->position());
    // The range is exclusive: with maxPlayerDist 20, a player at 19.9 is chased and one at 20 is
    // not. At the default of 0 he never chases.
    if (target && moveToPlayer && distPl < maxPlayerDist)
        goTo(target->position());
    else
        wanderStep(kWanderReach);
}

void AI99_Kuzdra::onTriggerEnter(kz::Collider& other) {
    if (death) return;
    HP_GG99* health = HP_GG99::instance.get();
    if (!health) return;
    if (other.compareTag(Tags::kPlayer1)) {
        health->hpHit(kTouchDamage);
    } else if (other.compareTag(Tags::kPie)) {
        if (const DayController* clock = DayController::instance.get()) health->kuzdraHit(clock->kuzdradamage);
    }
}

void AI99_Kuzdra::hitKuzdra() {
    moveToPlayer = false;
    // Hidden (by day) he has no rest to take: midnight sets him hunting again.
    if (!gameObject().activeInHierarchy()) return;
    // The old rest has to go first, or its earlier end would set him hunting before the new one is
    // over.
    stopRoutine(rest_);
    rest_ = startRoutine(timeReloadHungry());
}

kz::Routine AI99_Kuzdra::timeReloadHungry() {
    const DayController* clock = DayController::instance.get();
    // The length is fixed when the rest begins; without a clock it is 0 seconds.
    co_await kz::wait(clock ? clock->timeReloadKuzdra : 0.0f);
    moveToPlayer = true;
}

void AI99_Kuzdra::deathAI() {
    if (death) return;
    death = true;
    // A rest left running would set moveToPlayer again after his death.
    stopRoutine(rest_);
    stopWalking();
    if (auto* body = gameObject().getComponent<kz::CharacterController>()) body->setEnabled(false);
    if (auto* box = gameObject().getComponent<kz::BoxCollider>()) box->setEnabled(false);
    if (kz::Animator* animator = anim.get()) animator->Play("death");
}
