/*
 * Counts wiped spots, shows the number and reports to the quest board once the target is reached.
 * The board's finish of kind 0 calls clearStat.
 */
#include "village/quest1_poly.h"

#include "shell/panel_helpers.h"
#include "village/quest_manager.h"
#include "village/quest_pieces.h"

void Quest1Poly::awake() {
    instance = this;
}

void Quest1Poly::addCount1() {
    ++count1;
    showNumber(count1_txt, count1);
    addCount2();
}

void Quest1Poly::addCount2() {
    chekWin();
    playOwnSound(*this);
}

void Quest1Poly::chekWin() {
    if (targetReached(count1, kTarget)) QuestManager::finishFrom(*this);
}

void Quest1Poly::clearStat() {
    count1 = 0;
    showNumber(count1_txt, count1);
}
