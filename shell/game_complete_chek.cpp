/*
 * Reads the difficulty once at the start: level 1 shows badCube, level 2 hides it.
 */
#include "shell/game_complete_chek.h"

#include "platform/core/game_object.h"
#include "shell/difficulty_level.h"

void GameCompleteChek::start() {
    sl = DifficultyLevel::stored();
    if (badCube) badCube->setActive(sl < kHardLevel);
}
