/*
 * Reports a wipe to the quest counter. The two flags are tested separately, so a spot with both
 * set calls addCount1 and then addCount2.
 */
#include "village/dirt_trigger.h"

#include "player/player_warning.h"
#include "village/quest1_poly.h"
#include "village/quest_tags.h"

DirtTrigger::DirtTrigger() : QuestPieceTrigger(QuestTags::kRag, kHideDelay) {}

void DirtTrigger::used(kz::Collider&) {
    Quest1Poly* counter = Quest1Poly::instance.get();
    if (!counter) return playerWarning(*this, "the spot was wiped but the scene has no Quest1Poly");
    if (first) counter->addCount1();
    if (second) counter->addCount2();
}
