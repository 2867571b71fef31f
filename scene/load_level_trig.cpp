/*
 * Walking in and the button share loadScene(), which chooses between the two scene fields.
 */
#include "scene/load_level_trig.h"

#include "platform/assets/scene_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "shell/tags.h"

LoadLevelTrig::LoadLevelTrig() : TagTrigger(Tags::kPlayer) {}

// A name wins over an index; index 0 is a valid choice, and a negative one counts as none and only
// logs a warning.
void LoadLevelTrig::loadScene() {
    if (!sceneName.empty())
        kz::SceneManager::LoadScene(sceneName);
    else if (sceneIndex >= 0)
        kz::SceneManager::LoadScene(sceneIndex);
    else
        kz::Log::warning("LoadLevelTrig",
                         "\"" + kz::World::pathOf(gameObject()) + "\" names no scene; nothing loads");
}

void LoadLevelTrig::checkFields(const LoadLevelTrig& trig, kz::LoadContext& ctx) {
    kz::checkSceneChoice(ctx, "sceneName", trig.sceneName, "sceneIndex", trig.sceneIndex);
}
