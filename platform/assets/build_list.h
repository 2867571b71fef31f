#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/field_context.h"

namespace kz {

// The scenes of the game by build index, from assets/scenes/build.json:
//   {"scenes": ["menu.json", "new_series.json", ...]}
// A scene's name is its file name without ".json".
struct BuildList {
    std::vector<std::filesystem::path> files;  // relative to the scenes folder

    static BuildList load(const std::filesystem::path& buildFile, std::vector<AssetError>& errors);
    int indexOf(std::string_view sceneName) const;  // -1 when not listed
    std::string nameOf(int index) const;            // empty when out of range
    std::vector<std::string> names() const;         // by build index; empty for a broken entry
    int count() const { return static_cast<int>(files.size()); }
};

// A component's choice of the scene it loads, written as a scene name (`nameField`) or, in old data,
// as a build index (`indexField`, kNoScene when not given). Checked against the build list of the
// load, when there is one (LoadContext::buildList): an unknown name, an index outside the list and an
// index that is not the named scene are errors; an index alone loads, with a warning to name the scene.
inline constexpr int kNoScene = -1;
void checkSceneChoice(LoadContext& ctx, std::string_view nameField, const std::string& sceneName,
                      std::string_view indexField, int sceneIndex);

}  // namespace kz
