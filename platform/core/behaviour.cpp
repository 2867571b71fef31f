/*
 * Passes a behaviour's enable changes and routine calls on to the world of its game object.
 */
#include "platform/core/behaviour.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace kz {

// Routines end before their owner goes (World::destroyNow), so none is left here.
Behaviour::~Behaviour() = default;

World& Behaviour::world() const {
    return gameObject().world();
}

void Behaviour::setEnabled(bool enabled) {
    // Setting the same value again must not queue another enable or repeat the disable.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // An unattached behaviour only stores the flag, as the world is reached through its game
    // object.
    if (!attached()) return;
    if (enabled)
        world().queueEnable(*this);
    else
        world().disableBehaviour(*this);
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    return world().routines().start(*this, std::move(routine));
}
void Behaviour::stopRoutine(RoutineHandle handle) {
    world().routines().stop(handle);
}
void Behaviour::stopAllRoutines() {
    world().routines().stopAll(*this);
}
bool Behaviour::isRoutineRunning(RoutineHandle handle) const {
    return world().routines().isRunning(handle);
}

}  // namespace kz
