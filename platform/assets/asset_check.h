#pragma once

#include <filesystem>
#include <vector>

#include "platform/assets/field_context.h"

namespace kz {

// Validates one asset file without running it: a scene, a template (any file
// in a "templates" folder), a data asset (any file in a "data" folder) or a
// build list ("build.json"). Templates named
// "@name" are looked up in the "templates" folder beside the scenes folder or,
// for a scene kept elsewhere with no such folder (a test fixture), in
// `gameTemplates`, as the game loads such a scene. Scene choices (a level
// trigger's scene) are held against the build list beside the scene, else the
// one of the game beside `gameTemplates`. What loads but should be written
// otherwise goes to `warnings`.
std::vector<AssetError> checkAssetFile(const std::filesystem::path& file,
                                       const std::filesystem::path& gameTemplates = {},
                                       std::vector<AssetError>* warnings = nullptr);

}  // namespace kz
