/*
 * Builds the label that messages use for an object, leaving out the scene prefix when no scene
 * manager or scene name exists.
 */
#include "platform/nav/detail/describe.h"

#include "platform/assets/scene_manager.h"
#include "platform/core/world.h"

namespace kz::detail {

std::string describe(const GameObject& object) {
    const SceneManager* scenes = SceneManager::instance();
    std::string scene = scenes ? scenes->activeSceneName() : std::string();
    return (scene.empty() ? "" : scene + ": ") + "\"" + World::pathOf(object) + "\"";
}

}  // namespace kz::detail
