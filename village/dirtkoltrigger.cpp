/*
 * Reports a wipe to the shared wheel counter through addCount; without that counter, used does
 * nothing but warn.
 */
#include "village/dirtkoltrigger.h"

#include "player/player_warning.h"
#include "village/kolesa_schet.h"
#include "village/quest_tags.h"

dirtkoltrigger::dirtkoltrigger() : QuestPieceTrigger(QuestTags::kRag, kHideDelay) {}

void dirtkoltrigger::used(kz::Collider&) {
    if (kolesaSchet* counter = kolesaSchet::instance.get())
        counter->addCount();
    else
        playerWarning(*this, "the wheel spot was wiped but the scene has no kolesaSchet");
}
