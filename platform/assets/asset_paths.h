#pragma once

#include <filesystem>
#include <string_view>

namespace kz {

// Assets (templates, clips, controllers, textures, text tables, data) are named by file
// names below their folder: letters, digits, _ - and / between names, so a
// name can never climb out of the folder.
bool isAssetName(std::string_view name);

// assets/<folder> of the running game: below the scene manager's assets root,
// else below "assets" in the working directory.
std::filesystem::path assetFolder(std::string_view folder);

}  // namespace kz
