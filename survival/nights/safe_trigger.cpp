/*
 * Heals through HP_GG99::instance while playerstay is set, and counts "kaka" entries towards the
 * end panel. Entering and leaving both clear the timer, so part of a period never carries over to
 * the next visit.
 */
#include "survival/nights/safe_trigger.h"

#include "platform/core/time.h"
#include "shell/panel_helpers.h"
#include "shell/tags.h"
#include "survival/nights/hp_gg99.h"

namespace {
constexpr const char* kKakaTag = "kaka";
}

void SafeTrigger::onTriggerEnter(kz::Collider& other) {
    if (other.compareTag(Tags::kPlayer1)) {
        timer = 0.0f;
        playerstay = true;
    }
    // schet rises only for a "kaka", and the equality fires at the fourth alone, not at the fifth.
    if (other.compareTag(kKakaTag) && ++schet == kKakaToEnd) {
        setShown(ktend, true);
        setShown(game, false);
        setShown(friends, false);
    }
}

void SafeTrigger::onTriggerStay(kz::Collider&) {
    // Every collider staying inside counts, not only the player's: company heals faster.
    if (!playerstay) return;
    // Two colliders at 0.02 s a step add 0.04, so the third step passes 0.1.
    timer += kz::Time::deltaTime();
    if (timer <= kHealPeriod) return;
    timer = 0.0f;
    if (HP_GG99* health = HP_GG99::instance.get()) health->addHP(kHeal);
}

void SafeTrigger::onTriggerExit(kz::Collider& other) {
    if (!other.compareTag(Tags::kPlayer1)) return;
    playerstay = false;
    timer = 0.0f;
}
