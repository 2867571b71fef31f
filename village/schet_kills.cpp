/*
 * Counts hits and shows each new total; the hit that reaches the target finishes the quest, then
 * sets the count back to 0.
 */
#include "village/schet_kills.h"

#include "shell/panel_helpers.h"
#include "village/quest_manager.h"
#include "village/quest_pieces.h"

void SchetKills::awake() {
    instance = this;
}

void SchetKills::killad() {
    ++kills;
    showNumber(txt_kill, kills);
    playOwnSound(*this);
    if (!targetReached(kills, kTarget)) return;
    QuestManager::finishFrom(*this);
    obnullKill();
}

void SchetKills::obnullKill() {
    kills = 0;
    showNumber(txt_kill, kills);
}
