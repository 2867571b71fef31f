/*
 * Reads the JSON of an asset file and words the errors that the AssetLibrary and loadAssetField
 * templates report. readAssetJson is the one step that touches a file's contents; the rest build
 * strings, and unknownAsset also walks the asset folder to suggest a near name.
 */
#include "platform/assets/asset_library.h"

#include <algorithm>

#include "platform/assets/scene_loader.h"
#include "platform/core/closest_name.h"

namespace kz::detail {

bool readAssetJson(const std::filesystem::path& file, Value& json, std::string& error) {
    std::string text;
    // The && stops at a failed read, so the parser never sees the empty text and cannot replace
    // the reader's error.
    return SceneLoader::readFile(file, text, error) && Value::parseJson(text, json, error);
}

std::string joinProblems(const std::filesystem::path& file, const std::vector<std::string>& problems) {
    std::string message = file.string() + ": ";
    for (size_t i = 0; i < problems.size(); ++i) message += (i ? "; " : "") + problems[i];
    return message;
}

std::string badAssetName(std::string_view kind, std::string_view name) {
    return std::string(kind) + " \"" + std::string(name) +
           "\": not an asset name (letters, digits, _ - and / only)";
}

std::string unknownAsset(std::string_view kind, std::string_view name, const std::filesystem::path& folder) {
    // Only a miss pays for listing the folder; sorted, so ties go the same way on every disk.
    std::vector<std::string> names;
    // Passing ec keeps a missing folder from throwing: the loop ends at once and names stays
    // empty.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json")
            names.push_back(it->path().lexically_relative(folder).replace_extension().generic_string());
    std::sort(names.begin(), names.end());
    return "no " + std::string(kind) + " \"" + std::string(name) + "\" in " + folder.string() +
           didYouMean(closestName(name, names));
}

std::string withArticle(std::string_view kind) {
    const bool vowel =
        !kind.empty() && std::string_view("aeiou").find(kind.front()) != std::string_view::npos;
    // Goes by the first letter alone, in lower case: "audio clip" gets "an", "texture" gets "a".
    return (vowel ? "an " : "a ") + std::string(kind);
}

}  // namespace kz::detail
