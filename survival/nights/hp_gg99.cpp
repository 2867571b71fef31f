/*
 * Keeps health and satiety in the fill amounts of their images, with no second copy of either
 * value. Once start has read the damage factor, hpHit takes scaled damage off the health and hands
 * over to die when none is left; from then on dead_ shuts out both hits and healing. kuzdraHit
 * works the other bar and passes a full one on to the hunter.
 */
#include "survival/nights/hp_gg99.h"

#include <algorithm>
#include <iterator>

#include "platform/assets/instantiate.h"
#include "shell/difficulty_level.h"
#include "shell/panel_helpers.h"
#include "survival/nights/ai99_kuzdra.h"
#include "survival/nights/night_checks.h"

void HP_GG99::awake() {
    instance = this;
}

float HP_GG99::factorForLevel(int level) {
    // The drop-down can store levels past the toggles' 0..2: they keep the hardest factor, so no level
    // makes the player immortal.
    const int last = static_cast<int>(std::size(kFactorByLevel)) - 1;
    // Level 1 gives 1, level 5 is clamped to index 2 and gives 2, and a negative level gives 0.5.
    return kFactorByLevel[std::clamp(level, 0, last)];
}

void HP_GG99::start() {
    slindex = factorForLevel(DifficultyLevel::stored());
    warnUnset(*this, "HP_GG99",
              {{"hpBar", static_cast<bool>(hpBar)},
               {"player", static_cast<bool>(player)},
               {"deathUI", static_cast<bool>(deathUI)},
               {"kuzdraBar", static_cast<bool>(kuzdraBar)}});
}

void HP_GG99::update() {
    const AI99_Kuzdra* hunter = kuzdraScript.get();
    setShown(barKuzdraObj, hunter && hunter->moveToPlayer && hunter->distPl < kBarDistance);
}

void HP_GG99::hpHit(float damage) {
    kz::Image* bar = hpBar.get();
    if (!bar || dead_ || bar->fillAmount() == 0.0f) return;
    // With a fill of 0.5, a factor of 2 and damage of 0.1, the fill drops to 0.3.
    bar->setFillAmount(bar->fillAmount() - slindex * damage);
    if (kz::Animator* effect = damageEffect.get()) effect->Play("hit");
    if (bar->fillAmount() <= 0.0f) die();
}

void HP_GG99::die() {
    dead_ = true;
    setShown(player, false);
    if (kz::GameObject* body = deathTemplate.get()) {
        // Without a pointDeath the body appears where this object stands.
        const kz::Transform& at = pointDeath ? *pointDeath : transform();
        kz::Instantiate(body, at.position(), at.rotation());
    }
    setShown(deathUI, true);
}

void HP_GG99::addHP(float add) {
    // The dead stay dead, whatever still heals them.
    if (dead_) return;
    if (kz::Image* bar = hpBar.get()) bar->setFillAmount(bar->fillAmount() + add);
}

void HP_GG99::kuzdraHit(float damage) {
    kz::Image* bar = kuzdraBar.get();
    if (!bar) return;
    bar->setFillAmount(bar->fillAmount() + damage);
    // The fill stops at 1, so 0.9 plus 0.3 reads back as exactly 1 and the equality holds; the
    // surplus is lost.
    if (bar->fillAmount() != 1.0f) return;
    bar->setFillAmount(0.0f);
    if (AI99_Kuzdra* hunter = kuzdraScript.get()) hunter->hitKuzdra();
}
