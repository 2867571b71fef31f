/*
 * Passes its toggles to DifficultyToggles::storeLevel, which holds the rule for storing them.
 */
#include "shell/surv_cnage_sl.h"

#include "shell/difficulty_toggles.h"

void SurvCnageSL::changeSL() {
    DifficultyToggles::storeLevel(slToggle);
}
