/*
 * Turns build.json into a list whose positions are the build indices, and holds a component's
 * choice of scene against that list. load collects problems in errors and carries on past a bad
 * entry, so one run reports them all; only an unreadable or misshapen file ends it early with an
 * empty list. checkSceneChoice then works through indexOf and nameOf on the list the LoadContext
 * carries, and stops at the first problem it finds.
 */
#include "platform/assets/build_list.h"

#include "platform/core/closest_name.h"
#include "platform/assets/scene_loader.h"
#include "platform/assets/value.h"

namespace kz {

BuildList BuildList::load(const std::filesystem::path& buildFile, std::vector<AssetError>& errors) {
    BuildList list;
    std::string text, error;
    auto fail = [&](std::string message) {
        errors.push_back({buildFile.string(), "", "", std::move(message)});
    };
    if (!SceneLoader::readFile(buildFile, text, error)) {
        fail(error);
        return list;
    }
    Value doc;
    if (!Value::parseJson(text, doc, error)) {
        fail(error);
        return list;
    }
    const Value* scenes = doc.find("scenes");
    if (!scenes || !scenes->isArray()) {
        fail("expected {\"scenes\": [\"file.json\", ...]}");
        return list;
    }
    for (size_t i = 0; i < scenes->asArray().size(); ++i) {
        const Value& entry = scenes->asArray()[i];
        std::string where = "scenes[" + std::to_string(i) + "]";
        if (!entry.isString() || entry.asString().empty()) {
            errors.push_back({buildFile.string(), "", where, "expected a scene file name"});
            // An empty path holds the place of a broken entry. Without it every later scene would
            // move down one index: with entry 1 broken, the third file must still be index 2.
            list.files.emplace_back();
            continue;
        }
        std::filesystem::path file = entry.asString();
        // Looks for ".." anywhere in the text, so a name such as "a..b.json" is refused too.
        if (file.is_absolute() || entry.asString().find("..") != std::string::npos) {
            errors.push_back({buildFile.string(), "", where, "scene files live in the scenes folder"});
            list.files.emplace_back();
            continue;
        }
        if (!std::filesystem::exists(buildFile.parent_path() / file))
            errors.push_back(
                {buildFile.string(), "", where, "missing scene file \"" + entry.asString() + "\""});
        // A file that does not exist is reported but still listed, so its name and index go on
        // resolving.
        list.files.push_back(file);
    }
    return list;
}

int BuildList::indexOf(std::string_view sceneName) const {
    // The first match wins when two entries share a stem, as "a/menu.json" and "b/menu.json" do.
    // Placeholders are skipped, so an empty name gives -1.
    for (size_t i = 0; i < files.size(); ++i)
        if (!files[i].empty() && files[i].stem().string() == sceneName) return static_cast<int>(i);
    return -1;
}

std::string BuildList::nameOf(int index) const {
    if (index < 0 || index >= count()) return {};
    return files[static_cast<size_t>(index)].stem().string();
}

std::vector<std::string> BuildList::names() const {
    std::vector<std::string> out;
    for (int i = 0; i < count(); ++i) out.push_back(nameOf(i));
    return out;
}

void checkSceneChoice(LoadContext& ctx, std::string_view nameField, const std::string& sceneName,
                      std::string_view indexField, int sceneIndex) {
    // kNoScene is -1 and means no index was given, so only -2 and below count as negative here.
    if (sceneIndex < kNoScene) {
        ctx.fieldError(indexField, "build index " + std::to_string(sceneIndex) + " is negative");
        return;
    }
    if (sceneName.empty() && sceneIndex == kNoScene) {
        ctx.fieldError(nameField, "names no scene: give the name of a scene of the build list");
        return;
    }
    // A loose file (a test, a tool) has no build list to hold the choice against.
    const BuildList* list = ctx.buildList();
    if (!list) return;
    // nameOf gives an empty string for kNoScene as well, which is why the next test asks for a
    // given index before it calls an empty name an error.
    const std::string indexed = list->nameOf(sceneIndex);
    if (sceneIndex != kNoScene && indexed.empty()) {
        ctx.fieldError(indexField, "build index " + std::to_string(sceneIndex) +
                                       " is outside the build list (" + std::to_string(list->count()) +
                                       " scenes)");
        return;
    }
    if (sceneName.empty()) {
        // Old data: it loads, but the number moves when scenes are added.
        ctx.fieldWarning(indexField, "build index " + std::to_string(sceneIndex) + " is \"" + indexed +
                                         "\" only while the build list keeps it there: write \"" +
                                         std::string(nameField) + "\": \"" + indexed + "\" instead");
        return;
    }
    const int named = list->indexOf(sceneName);
    if (named < 0) {
        ctx.fieldError(nameField, "no scene named \"" + sceneName + "\" in the build list" +
                                      didYouMean(closestName(sceneName, list->names())));
        return;
    }
    // With menu.json and level.json listed, "level" with index 0 is an error since index 0 is
    // "menu", while "level" with index 1 passes without a message.
    if (sceneIndex != kNoScene && sceneIndex != named)
        ctx.fieldError(indexField, "build index " + std::to_string(sceneIndex) + " is \"" + indexed +
                                       "\", not \"" + sceneName + "\" (index " + std::to_string(named) +
                                       "): leave the index out");
}

}  // namespace kz
