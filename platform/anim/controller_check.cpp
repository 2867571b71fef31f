/*
 * Runs a controller file through the parser and turns each message into an AssetError carrying the
 * file's path, dropping the parsed data.
 */
#include "platform/anim/controller_check.h"

#include "platform/anim/animator_controller.h"
#include "platform/assets/scene_loader.h"

namespace kz {

std::vector<AssetError> checkControllerFile(const std::filesystem::path& file) {
    std::string text;
    std::string error;
    if (!SceneLoader::readFile(file, text, error)) return {{file.string(), "", "", error}};
    AnimatorController::Data data;
    std::vector<std::string> problems;
    // The result goes unused because the messages carry the outcome.
    AnimatorController::parseText(text, file.stem().string(), data, problems);
    std::vector<AssetError> errors;
    for (std::string& p : problems) errors.push_back({file.string(), "", "", std::move(p)});
    return errors;
}

}  // namespace kz
