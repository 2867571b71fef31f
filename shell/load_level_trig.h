#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// Loads a scene by build index when the player walks into its volume, or when a button calls it.
class LoadLevelTrig : public kz::Behaviour {
public:
    int sceneIndex = 0;  // scene-set: build index

    void loadScene();
    void onTriggerEnter(kz::Collider& other) override;
};
KZ_FIELDS(LoadLevelTrig, sceneIndex)
KZ_OPS(LoadLevelTrig, loadScene)
