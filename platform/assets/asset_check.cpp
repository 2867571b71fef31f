#include "platform/assets/asset_check.h"

#include "platform/assets/build_list.h"
#include "platform/assets/data_asset.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace kz {

std::vector<AssetError> checkAssetFile(const std::filesystem::path& file,
                                       const std::filesystem::path& gameTemplates,
                                       std::vector<AssetError>* warnings) {
    std::vector<AssetError> errors;
    if (file.filename() == "build.json") {
        const BuildList list = BuildList::load(file, errors);
        // The game starts at build index 0, so a list without it cannot run.
        if (errors.empty() && list.count() == 0)
            errors.push_back(
                {file.string(), "", "scenes", "the build list is empty: the game starts at scene 0"});
        return errors;
    }
    const std::filesystem::path folder = file.parent_path();
    if (folder.filename() == "data") return checkDataAssetFile(file);
    const bool isTemplate = folder.filename() == "templates";
    std::filesystem::path templates = isTemplate ? folder : folder.parent_path() / "templates";
    std::filesystem::path buildFile =
        isTemplate ? folder.parent_path() / "scenes" / "build.json" : folder / "build.json";
    std::error_code ec;
    if (!isTemplate && !gameTemplates.empty() && !std::filesystem::is_directory(templates, ec))
        templates = gameTemplates;
    if (!gameTemplates.empty() && !std::filesystem::is_regular_file(buildFile, ec))
        buildFile = gameTemplates.parent_path() / "scenes" / "build.json";
    // The list's own problems are its file's to report; here it only serves when it loads whole.
    std::vector<AssetError> listErrors;
    BuildList list;
    if (std::filesystem::is_regular_file(buildFile, ec)) list = BuildList::load(buildFile, listErrors);
    // A world of its own: nothing here ever steps, so no component runs.
    LogCapture quiet;
    World scratch;
    SceneLoader loader(scratch, templates);
    if (list.count() > 0 && listErrors.empty()) loader.setBuildList(&list);
    LoadedScene scene = loader.loadFile(file, isTemplate);
    if (warnings) *warnings = std::move(scene.warnings);
    return scene.errors;
}

}  // namespace kz
