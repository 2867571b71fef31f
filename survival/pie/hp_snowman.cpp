/*
 * Turns trigger contacts into damage or a catch. A pie goes through hit(), which at zero hit
 * points calls die() to stop the body and lay it down, and score() to report the kill to the
 * voice, the spawner and the money. dying_ guards the fall and `dead` the scoring, so further pies
 * repeat neither. The object itself goes when deathSnow() has waited.
 */
#include "survival/pie/hp_snowman.h"

#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "shell/money_controller.h"
#include "shell/tags.h"
#include "survival/pie/swan_survival.h"
#include "village/ai.h"
#include "village/dovozu_voice.h"
#include "village/scene_ref.h"

namespace {
// The thrown pie.
constexpr std::string_view kPie = "kamen";

enum Problem { kNoPursuer, kNoVoice, kNoAnim, kNoDovozu, kNoSpawner, kNoMoney };
}  // namespace

void HP_SNOWMAN::onTriggerEnter(kz::Collider& other) {
    if (other.compareTag(kPie)) {
        // A Kuzdra that is already dying no longer catches the player who walks into it.
        hit(other);
    } else if (other.compareTag(Tags::kPlayer1) && !dying_) {
        if (AI* pursuer = gameObject().getComponent<AI>())
            pursuer->deathPlayer();
        else
            warned_.warn(*this, kNoPursuer, "HP_SNOWMAN needs an AI on its object to catch the player");
    }
}

void HP_SNOWMAN::hit(kz::Collider& pie) {
    --hp;
    // With hp 2 the first pie leaves 1 and stops here; the second reaches 0 and goes on. A later
    // pie takes hp below zero and also gets past this check, which is why the two flags are tested
    // next.
    if (hp > 0) return;
    if (!dying_) die();
    if (isSurv && !dead) score();
    // Only the pie that kills is used up; the others stay where they hit.
    kz::Destroy(&pie.gameObject());
}

void HP_SNOWMAN::die() {
    dying_ = true;
    // The pursuer stops for good: its chase would set the agent going again.
    if (AI* pursuer = gameObject().getComponent<AI>()) {
        // Disabled first: its onDisable lets the agent go again.
        pursuer->setEnabled(false);
        if (kz::NavMeshAgent* agent = pursuer->nav.get()) agent->stopNow();
    } else {
        warned_.warn(*this, kNoPursuer, "HP_SNOWMAN has no AI on its object; nothing stops it");
    }
    // Takes the box out of play while the body lies there, so it gives no more contacts for the
    // remaining seconds.
    if (kz::BoxCollider* box = gameObject().getComponent<kz::BoxCollider>()) box->setEnabled(false);
    if (auto* animator = orWarn(anim, warned_, *this, kNoAnim, "anim is not set; the dead Kuzdra stands"))
        animator->Play("death");
    startRoutine(deathSnow());
    if (auto* cry = orWarn(voice, warned_, *this, kNoVoice, "voice is not set; the death is silent"))
        cry->kickv();
}

void HP_SNOWMAN::score() {
    dead = true;
    if (auto* dovozu = orWarn(DovozuVoice::instance, warned_, *this, kNoDovozu,
                              "the scene has no DovozuVoice to comment on the kill"))
        dovozu->audPlay();
    if (auto* field = orWarn(swanSurvival::instance, warned_, *this, kNoSpawner,
                             "the scene has no swanSurvival; the kill is not counted")) {
        // The first call raises the score; the second frees a place under maxCount, without which
        // the next spawn pass would send no replacement.
        field->addSCHET();
        field->enemyGone();
    }
    if (auto* money = orWarn(MoneyController::instance, warned_, *this, kNoMoney,
                             "the scene has no MoneyController; the kill pays nothing"))
        money->updateMoneySurv();
}

kz::Routine HP_SNOWMAN::deathSnow() {
    co_await kz::wait(kLieDead);
    kz::Destroy(&gameObject());
}
