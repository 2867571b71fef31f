/*
 * Calls hpLose() on the series manager from start(), or logs a warning with the object's path when
 * there is none.
 */
#include "challenge/hpminuss.h"

#include "challenge/quest_manager_sq.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

void hpminuss::start() {
    if (QuestManagerSq* manager = QuestManagerSq::instance.get())
        manager->hpLose();
    else
        kz::Log::warning("series", "\"" + kz::World::pathOf(gameObject()) +
                                       "\": hpminuss found no QuestManagerSq in the scene");
}
