/*
 * Narrows the base trigger to the player's tag and passes each entry to the run manager's death,
 * which ignores repeats.
 */
#include "survival/friend_hunt/death_trigger.h"

#include "shell/tags.h"
#include "survival/friend_hunt/surv_kuzdra_manager.h"

deathTrigger::deathTrigger() : TagTrigger(Tags::kPlayer) {}

void deathTrigger::entered(kz::Collider&) {
    if (SurvKuzdraManager* manager = SurvKuzdraManager::instance.get())
        manager->death();
    else
        warned_.warn(*this, 0, "the scene has no SurvKuzdraManager: the run does not end");
}
