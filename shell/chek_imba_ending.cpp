/*
 * Picks one of two ending objects from the stored difficulty: level 2 shows cubeEnd, level 3 shows
 * cubeSecret.
 */
#include "shell/chek_imba_ending.h"

#include "platform/core/game_object.h"
#include "shell/difficulty_level.h"

void chekImbaEnding::start() {
    const bool secret = DifficultyLevel::stored() > kHighestToggleLevel;
    if (cubeEnd) cubeEnd->setActive(!secret);
    if (cubeSecret) cubeSecret->setActive(secret);
}
