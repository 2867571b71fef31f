/*
 * addCount() raises and shows the count, then chekWin() compares it with kTarget and finishes the
 * quest through QuestManager; clearStat() starts again from zero.
 */
#include "village/kolesa_schet.h"

#include "shell/panel_helpers.h"
#include "village/quest_manager.h"
#include "village/quest_pieces.h"

void kolesaSchet::awake() {
    instance = this;
}

void kolesaSchet::addCount() {
    ++count;
    showNumber(count_txt, count);
    chekWin();
    playOwnSound(*this);
}

void kolesaSchet::chekWin() {
    if (targetReached(count, kTarget)) QuestManager::finishFrom(*this);
}

void kolesaSchet::clearStat() {
    count = 0;
    showNumber(count_txt, count);
}
