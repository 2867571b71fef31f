#pragma once

#include <filesystem>
#include <vector>

#include "platform/assets/field_context.h"

namespace kz {

// Validates an animator controller file without loading it into the game: one
// error per problem, naming where in the file ("states.Walk.children.Head...").
std::vector<AssetError> checkControllerFile(const std::filesystem::path& file);

}  // namespace kz
