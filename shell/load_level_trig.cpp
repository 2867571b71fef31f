/*
 * The player's entry and the button both end in one load of sceneIndex; other colliders are
 * ignored.
 */
#include "shell/load_level_trig.h"

#include "platform/assets/scene_manager.h"
#include "platform/physics/collider.h"
#include "shell/tags.h"

void LoadLevelTrig::loadScene() {
    kz::SceneManager::LoadScene(sceneIndex);
}

void LoadLevelTrig::onTriggerEnter(kz::Collider& other) {
    if (other.compareTag(Tags::kPlayer)) loadScene();
}
