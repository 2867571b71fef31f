#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

// A mouse preview of a scene: the primary button held turns this object about
// its up axis with the pointer, the right or middle button pans the camera,
// the scroll wheel dollies it five units a step.
class Controller : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> camera;  // scene-set; the one it moves

    void start() override;
    void update() override;
};
KZ_FIELDS(Controller, camera)
