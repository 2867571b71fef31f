#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kz {

struct BuildList;
class Component;
class GameObject;
class Object;

// A problem found in a scene or template file.
struct AssetError {
    std::string file;
    std::string objectId;  // empty for file-level problems
    std::string field;     // "Type.field[2]", "transform.position", ...
    std::string message;
    // `file: object "id", field "Type.field": message`
    std::string format() const;
};

// Where values are being read from, for error messages, and the references
// that can only be resolved once every object of the file exists.
class LoadContext {
public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    void setObject(std::string id) { objectId_ = std::move(id); }
    const std::string& objectId() const { return objectId_; }
    const std::string& file() const { return file_; }

    // Field path segments ("Spawner", ".prefab", "[2]") while a value is read.
    void push(std::string segment) { path_.push_back(std::move(segment)); }
    void pop() { path_.pop_back(); }
    std::string fieldPath() const;

    void error(std::string message);
    // A value that breaks its type's rule, from a KZ_VALIDATE validator: named "Type.field".
    void fieldError(std::string_view field, std::string message);
    const std::vector<AssetError>& errors() const { return errors_; }
    std::vector<AssetError>& errors() { return errors_; }
    // A problem that does not stop the file loading (old data that still works), named as errors are.
    void fieldWarning(std::string_view field, std::string message);
    std::vector<AssetError>& warnings() { return warnings_; }

    // The build list scene choices are held against (checkSceneChoice), or null for a loose load.
    const BuildList* buildList() const { return buildList_; }
    void setBuildList(const BuildList* list) { buildList_ = list; }

    // A reference "#id" or "#id/Type": `assign` gets the object and, for
    // "#id/Type", that component; it returns false when they do not fit.
    using Assign = std::function<bool(GameObject& object, Component* component)>;
    void deferRef(std::string target, std::string expected, Assign assign);
    // The same for a reference whose fit needs more than a type (an operation
    // the target must have): `check` assigns and returns an empty string, or
    // says what is wrong with the target.
    using Check = std::function<std::string(GameObject& object, Component* component)>;
    void deferCheckedRef(std::string target, Check check);

    struct PendingRef {
        std::string target;
        std::string expected;
        Assign assign;
        std::string objectId;
        std::string field;
        Check check;  // set instead of assign by deferCheckedRef

        // Empty when the target fits, else the message's ending ("is not a Button").
        std::string apply(GameObject& object, Component* component) const;
    };
    std::vector<PendingRef>& pendingRefs() { return refs_; }

private:
    std::string file_;
    std::string objectId_;
    std::vector<std::string> path_;
    std::vector<AssetError> errors_;
    std::vector<AssetError> warnings_;
    std::vector<PendingRef> refs_;
    const BuildList* buildList_ = nullptr;
};

// Copying a hierarchy: references to objects inside the original point at
// their copies, references outside stay as they are.
class CopyContext {
public:
    void map(const Object& original, Object& copy);
    Object* remap(Object* original) const;

private:
    std::unordered_map<const Object*, Object*> map_;
};

// Writing values out: references become object paths.
class DumpContext {
public:
    static std::string refName(const Object* target);
};

// Keeps a field path segment for the duration of a scope.
class FieldScope {
public:
    FieldScope(LoadContext& ctx, std::string segment) : ctx_(ctx) { ctx_.push(std::move(segment)); }
    ~FieldScope() { ctx_.pop(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    LoadContext& ctx_;
};

}  // namespace kz
