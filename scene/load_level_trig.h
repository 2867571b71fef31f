#pragma once

#include <string>

#include "platform/assets/build_list.h"
#include "platform/assets/fields.h"
#include "scene/tag_trigger.h"

// Loads a scene when the player walks into its volume, or when a button calls it.
class LoadLevelTrig : public TagTrigger {
public:
    LoadLevelTrig();
    std::string sceneName;          // scene-set: a scene of the build list
    int sceneIndex = kz::kNoScene;  // scene-set, old data: a build index, used when no name is given

    void loadScene();

    static void checkFields(const LoadLevelTrig& trig, kz::LoadContext& ctx);

protected:
    void entered(kz::Collider&) override { loadScene(); }
};
KZ_FIELDS(LoadLevelTrig, sceneName, sceneIndex)
KZ_OPS(LoadLevelTrig, loadScene)
KZ_VALIDATE(LoadLevelTrig, LoadLevelTrig::checkFields)
