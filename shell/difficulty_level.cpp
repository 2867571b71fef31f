/*
 * Reads the store on every call, so a newly stored level counts at once.
 */
#include "shell/difficulty_level.h"

#include "platform/store/store.h"
#include "shell/keys.h"

int DifficultyLevel::stored() {
    return kz::Store::current().getInt(Keys::kDifficulty, 0);
}
