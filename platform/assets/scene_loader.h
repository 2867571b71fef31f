#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/field_context.h"
#include "platform/assets/value.h"

namespace kz {

struct BuildList;
class GameObject;
class World;

struct LoadedScene {
    std::string name;
    std::vector<GameObject*> roots;  // the file's own root objects, in file order
    std::vector<AssetError> errors;
    std::vector<AssetError> warnings;  // problems that let the file load (old forms of data)
    bool ok() const { return errors.empty(); }
};

// Builds the objects of a scene or template file in a world. All or nothing:
// when the file has any error, every object it made is removed again and the
// errors say which file, object and field. Templates named "@name" come from
// `templatesDir`/name.json and are loaded once per loader.
class SceneLoader {
public:
    SceneLoader(World& world, std::filesystem::path templatesDir);

    // The build list that scene choices in the files are checked against; none by default.
    void setBuildList(const BuildList* list) { buildList_ = list; }

    // A template file holds one root, which is loaded hidden as a prototype.
    LoadedScene loadFile(const std::filesystem::path& file, bool asTemplate = false);
    LoadedScene loadText(std::string_view json, const std::string& fileName, bool asTemplate = false);

    // Reads a whole file; false with a message when it cannot.
    static bool readFile(const std::filesystem::path& file, std::string& text, std::string& error);

private:
    struct ObjectDesc {
        const Value* value;
        std::string id;
        std::string parentId;
        GameObject* object = nullptr;
        bool isInstance = false;  // a copy of the template its "instance" names
    };

    std::vector<GameObject*> loadDocument(const Value& doc, LoadContext& ctx, bool isTemplateFile);
    void collectObjects(const Value& list, const std::string& parentId, LoadContext& ctx,
                        std::vector<ObjectDesc>& out, int depth);
    void buildObject(ObjectDesc& desc, LoadContext& ctx, const std::string& source, GameObject* parent);
    // A copy of the template the entry's "instance" names, or null (none asked, or an error).
    GameObject* instanceOf(const Value& v, LoadContext& ctx, GameObject* parent);
    void loadComponents(ObjectDesc& desc, LoadContext& ctx);
    // An instance's "overrides": fields of the template's own components, by "child/path/Type".
    void applyOverrides(const ObjectDesc& desc, LoadContext& ctx);
    void resolveRefs(LoadContext& ctx, const std::map<std::string, GameObject*>& ids);
    GameObject* templateRoot(const std::string& name, LoadContext& ctx);

    World& world_;
    std::filesystem::path templatesDir_;
    std::map<std::string, GameObject*> templates_;
    std::set<std::string> loading_;  // templates whose files are being read now
    std::vector<GameObject*> created_;
    const BuildList* buildList_ = nullptr;
};

}  // namespace kz
