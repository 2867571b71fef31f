#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"

// Moves a trigger to one of several places at random (the waiting quest's spot changes every offer).
class triggerPosRand : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> trig;                   // scene-set: the object moved
    std::vector<kz::Ref<kz::GameObject>> waypoint;  // scene-set: the places it may go to

    void randompod();

private:
    WarnedOnce warned_;
};
KZ_FIELDS(triggerPosRand, trig, waypoint)
KZ_OPS(triggerPosRand, randompod)
