/*
 * Chases by giving the agent the player's position every frame, while trigger contacts decide
 * between a swing and death. The `death` flag joins the two paths: once a bullet sets it, update
 * gives no more goals, later touches return at once and a single routine removes the object.
 */
#include "village/ai_simple.h"

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "shell/tags.h"

namespace {
enum Problem { kNoAgent, kNoPlayer, kNoAnimator };
}  // namespace

void AI_Simple::awake() {
    instance = this;
}

void AI_Simple::start() {
    nav = gameObject().getComponent<kz::NavMeshAgent>();
    player = gameObject().world().findWithTag(Tags::kPlayer1);
    if (!nav) warned_.warn(*this, kNoAgent, "AI_Simple needs a NavMeshAgent on its object");
    if (!player) warned_.warn(*this, kNoPlayer, "AI_Simple: no object tagged \"Player1\" to chase");
}

void AI_Simple::update() {
    const kz::GameObject* target = player.get();
    if (!target) return;
    const kz::Vector3 at = target->transform().position();
    // Measured before the death check, so `dist` stays current while the body lies there.
    dist = (at - transform().position()).magnitude();
    // The dead lie where they fell.
    if (death) return;
    if (kz::NavMeshAgent* agent = nav.get()) goal_.follow(*agent, at);
}

void AI_Simple::onTriggerEnter(kz::Collider& other) {
    if (death) return;
    kz::Animator* animator = anim.get();
    if (!animator)
        warned_.warn(*this, kNoAnimator, "AI_Simple: anim is not set; it neither swings nor falls");
    if (other.compareTag(Tags::kPlayer1)) {
        if (animator) animator->Play("attack");
    } else if (other.compareTag(Tags::kBullet)) {
        // Set before the timer starts, so a second bullet can neither start another removal nor
        // draw another variant.
        death = true;
        startRoutine(deathTimerMob());
        // The end is exclusive, so the variant is 1 or 2.
        if (animator) animator->SetInteger("death", kz::Random::Range(kDeathVariantMin, kDeathVariantEnd));
        if (kz::NavMeshAgent* agent = nav.get()) agent->stopNow();
    }
}

kz::Routine AI_Simple::deathTimerMob() {
    co_await kz::wait(kCorpseTime);
    kz::Destroy(&gameObject());
}
