#include "village/wayp_controller.h"

#include "scene/object_list.h"
#include "village/quest_manager.h"
#include "village/quest_pieces.h"

void WaypController::awake() {
    instance = this;
}

void WaypController::nextWayp() {
    if (waypoints.empty()) return warned_.warn(*this, 0, "WaypController.waypoints is empty");
    ++index;
    // Before the finish: it hides this quest's object, whose source could no longer play the last checkpoint's sound.
    playOwnSound(*this);
    setAllActive(waypoints, false);
    // An index set out of range from outside starts the run over rather than reading past the list.
    if (index < 0 || index >= static_cast<int>(waypoints.size())) {
        index = 0;
        if (kz::GameObject* firstPoint = waypoints.front().get()) firstPoint->setActive(true);
        QuestManager::finishFrom(*this);
    } else if (kz::GameObject* point = waypoints[static_cast<size_t>(index)].get()) {
        point->setActive(true);
    }
}
