#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"

// The checkpoint run: only the current checkpoint is shown; reaching it shows the next, and reaching the
// last finishes the quest and leaves the first one shown for the next run.
class WaypController : public kz::Behaviour {
public:
    static inline kz::Ref<WaypController> instance;

    std::vector<kz::Ref<kz::GameObject>> waypoints;  // scene-set: the checkpoints, in order
    int index = 0;                                   // the current checkpoint

    void awake() override;

    // The player reached the current checkpoint.
    void nextWayp();

private:
    WarnedOnce warned_;
};
KZ_FIELDS(WaypController, waypoints, index)
KZ_OPS(WaypController, nextWayp)
