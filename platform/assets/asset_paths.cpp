/*
 * Decides which names may become asset paths and which folder they are joined to.
 * AssetLibrary::get tests a name here before it builds a path from it.
 */
#include "platform/assets/asset_paths.h"

#include <cctype>

#include "platform/assets/scene_manager.h"

namespace kz {

bool isAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    // A dot fails here, which rules out "..". The cast matters because isalnum is undefined for
    // negative char values.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/')) return false;
    return name.find("//") == std::string_view::npos;
}

std::filesystem::path assetFolder(std::string_view folder) {
    const SceneManager* scenes = SceneManager::instance();
    return (scenes ? scenes->assetsRoot() : std::filesystem::path("assets")) / folder;
}

}  // namespace kz
