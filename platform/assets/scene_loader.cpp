/*
 * Builds world objects from JSON scene and template files. The object tree is first flattened into
 * a list, parents before children; passes over that list then create the objects, settle late
 * parents, load overrides and components, and last resolve the references that field loading left
 * pending. Templates are loaded on first use through the same path and cached as inactive
 * prototypes for instances to be copied from. Problems are gathered in a LoadContext instead of
 * stopping at the first, and a load that ends with errors removes what it created.
 */
#include "platform/assets/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/assets/asset_paths.h"
#include "platform/assets/fields.h"
#include "platform/assets/instantiate.h"
#include "platform/assets/template_marker.h"
#include "platform/core/closest_name.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"

namespace kz {

namespace {

// Bounds the recursion of collectObjects. The top list has depth 0, so lists down to depth 32 are
// read and one at depth 33 is an error.
constexpr int kMaxNesting = 32;

// These sets must list each key the loading code reads: a key that is read but not listed here is
// still reported as unknown and fails the load.
const std::set<std::string, std::less<>> kObjectKeys = {
    "id", "name", "tag", "layer", "active", "parent", "template", "instance", "overrides", "transform",
    "components", "children"};
const std::set<std::string, std::less<>> kTransformKeys = {"position", "rotation", "scale"};
const std::set<std::string, std::less<>> kComponentKeys = {"type", "enabled", "fields"};

// An unknown key is an error, not a warning, so a misspelled optional key cannot pass unnoticed.
// The loop goes on after it, so one load reports all the bad keys of a value.
void checkKeys(const Value& v, const std::set<std::string, std::less<>>& allowed, const char* what,
               LoadContext& ctx) {
    for (const auto& [key, element] : v.members())
        if (!allowed.count(key)) {
            FieldScope scope(ctx, key);
            ctx.error(std::string("unknown ") + what + " key");
        }
}

// A parse failure names the object and field it stopped in, as far as the file
// had been read: an object whose "id" came before the bad value is named by it,
// and "components[i].fields.x" reads as "Type.x" like the loader's own errors.
void reportParseError(const std::string& message, const JsonSite& site, LoadContext& ctx) {
    // The name at step i, or null when that step is an array index.
    auto key = [&](size_t i) -> const std::string* { return std::get_if<std::string>(&site.path[i]); };
    std::vector<const Value*> values;  // the value each step leads to; null once off the read part
    const Value* at = &site.partial;
    // After the loop values[i] is what steps 0 to i lead to. Once a step finds nothing the later
    // ones stay null too, so both vectors keep the same length.
    for (const JsonSite::Step& step : site.path) {
        if (const auto* k = std::get_if<std::string>(&step))
            at = at ? at->find(*k) : nullptr;
        else
            at = at && at->isArray() && std::get<size_t>(step) < at->asArray().size()
                     ? &at->asArray()[std::get<size_t>(step)]
                     : nullptr;
        values.push_back(at);
    }
    std::string objectId;
    size_t from = 0;
    // The last match wins, so the innermost object with an id is named. For objects, 1, children,
    // 0, transform, step 1 sets `from` to 2 and step 3 sets it to 4, and the field path starts at
    // "transform". If the child's id had not been read yet, the outer object would stay and the
    // path would start at "children".
    for (size_t i = 1; i < site.path.size(); ++i) {
        const std::string* list = key(i - 1);
        const Value* id = values[i] ? values[i]->find("id") : nullptr;
        if (list && (*list == "objects" || *list == "children") && id && id->isString() &&
            !id->asString().empty())
            objectId = id->asString(), from = i + 1;
    }
    std::string field = site.formatPath(from);
    // Past the object the path must run "components", index, "fields", and the entry's "type" must
    // have been read before the failure. Otherwise the plain path is kept.
    if (from + 2 < site.path.size() && key(from) && *key(from) == "components" && key(from + 2) &&
        *key(from + 2) == "fields")
        if (const Value* type = values[from + 1] ? values[from + 1]->find("type") : nullptr;
            type && type->isString()) {
            const std::string rest = site.formatPath(from + 3);
            field = type->asString() + (rest.empty() || rest.front() == '[' ? "" : ".") + rest;
        }
    ctx.setObject(objectId);
    FieldScope scope(ctx, field);
    ctx.error(message);
}

// The components of an object that are of `type` or derive from it, in order.
std::vector<Component*> componentsOfType(GameObject& object, std::string_view type) {
    std::vector<Component*> out;
    // Null for an unregistered name, which then matches nothing. "Transform" is the exception: it
    // is matched by cast, so it is found without any help from the registry.
    const TypeInfo* wanted = TypeRegistry::find(type);
    for (const auto& c : object.components()) {
        const TypeInfo* info = TypeRegistry::of(*c);
        if ((wanted && info && info->isA(*wanted)) || (type == "Transform" && dynamic_cast<Transform*>(c.get())))
            out.push_back(c.get());
    }
    return out;
}

// Sets the fields a JSON object names; false when any of them failed.
bool loadFields(const TypeInfo& info, void* self, const Value& fields, LoadContext& ctx) {
    // Success is judged by the growth of the error list, because an unknown field or a failed load
    // only adds an error and the loop carries on with the next member.
    const size_t errorsBefore = ctx.errors().size();
    for (const auto& member : fields.members()) {
        const std::string& key = member.first;
        const Value& value = member.second;
        FieldScope f(ctx, "." + key);
        void* owner = self;
        const FieldInfo* field = nullptr;
        std::vector<std::string> names;
        // The walk hands out an owner pointer with each field. The load must use that pointer and
        // not `self`, as the two may differ. The names are gathered on the same walk for the
        // suggestion below.
        info.forEachField(self, [&](const FieldInfo& candidate, void* o) {
            if (key == candidate.name) field = &candidate, owner = o;
            names.emplace_back(candidate.name);
        });
        if (!field) {
            ctx.error("unknown field of " + info.name + didYouMean(closestName(key, names)));
            continue;
        }
        field->load(owner, value, ctx);
    }
    return ctx.errors().size() == errorsBefore;
}

// An override key's "#n": which of several components of one type (from 1); 0 when absent, -1 when bad.
int ordinalOf(std::string& typeName) {
    // Cuts the suffix off typeName as well: "Agent#2" becomes "Agent" and gives 2, plain "Agent"
    // gives 0, and "Agent#0" or "Agent#x" gives -1. At most three digits are let through, so
    // std::stoi cannot overflow.
    const size_t hash = typeName.find('#');
    if (hash == std::string::npos) return 0;
    const std::string digits = typeName.substr(hash + 1);
    typeName.resize(hash);
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    const int n = std::stoi(digits);
    return n >= 1 ? n : -1;
}

// The component an override key ("Head/Animator", "Agent#2") names below an instance's root, or null
// with an error.
Component* overrideTarget(GameObject& root, const std::string& key, LoadContext& ctx) {
    // The last slash parts the object path from the type: "Body/Head/Animator" walks Body, then
    // Head, and looks for Animator there. Without a slash the type is sought on the root itself.
    const size_t slash = key.rfind('/');
    GameObject* at = &root;
    std::string walked;  // the path so far, for messages
    // Takes one name per turn. In "Head/Animator" the slash is at 4: the first turn reads "Head"
    // and moves `from` to 5, which is past the slash and ends the loop. While `from` has not
    // passed the slash, find() is sure to hit one.
    for (size_t from = 0; slash != std::string::npos && from <= slash;) {
        const size_t end = key.find('/', from);
        const std::string name = key.substr(from, end - from);
        from = end + 1;
        std::vector<GameObject*> matches;
        std::vector<std::string> names;
        for (Transform* child : at->transform().children()) {
            names.push_back(child->gameObject().name);
            if (child->gameObject().name == name) matches.push_back(&child->gameObject());
        }
        walked += (walked.empty() ? "" : "/") + name;
        if (matches.empty()) {
            ctx.error("the copy has no object \"" + walked + "\"" + didYouMean(closestName(name, names)));
            return nullptr;
        }
        // Picking one of several equally named siblings would make the override depend on their
        // order, so it is refused.
        if (matches.size() > 1) {
            ctx.error(std::to_string(matches.size()) + " objects of the copy are at \"" + walked +
                      "\": rename them apart to override one");
            return nullptr;
        }
        at = matches.front();
    }
    std::string typeName = key.substr(slash == std::string::npos ? 0 : slash + 1);
    // Must run before typeName is used below, since it strips the "#n".
    const int nth = ordinalOf(typeName);
    const std::string where = walked.empty() ? "the copy's root" : "\"" + walked + "\"";
    if (nth < 0) {
        ctx.error("expected \"Type\" or \"Type#n\" (n from 1) after the path, got \"" + key + "\"");
        return nullptr;
    }
    // Derived types are included, so the count in the messages and the numbering after "#" run
    // over them too, in component order.
    const std::vector<Component*> found = componentsOfType(*at, typeName);
    if (found.empty()) {
        // A suggestion from the components on this object is preferred. The whole registry is
        // asked only when the type is unknown and nothing here comes close.
        std::vector<std::string> present;
        for (const auto& c : at->components())
            if (const TypeInfo* info = TypeRegistry::of(*c); info && info->isComponent())
                present.push_back(info->name);
        const std::string hint = closestName(typeName, present);
        ctx.error(TypeRegistry::find(typeName)
                      ? where + " has no " + typeName + didYouMean(hint)
                      : "unknown component type \"" + typeName + "\"" +
                            didYouMean(hint.empty() ? TypeRegistry::suggest(typeName) : hint));
        return nullptr;
    }
    const std::string count = std::to_string(found.size());
    // Leaving out the number is fine only when there is a single match.
    if (nth == 0 && found.size() > 1) {
        ctx.error(where + " has " + count + " " + typeName + " components: name one as \"" + typeName +
                  "#1\" to \"#" + count + "\"");
        return nullptr;
    }
    if (static_cast<size_t>(nth) > found.size()) {
        ctx.error(where + " has " + count + " " + typeName +
                  (found.size() == 1 ? " component" : " components"));
        return nullptr;
    }
    // Both 0 and 1 mean the first match, and 2 means found[1]. The checks above keep the index in
    // range.
    Component* target = found[nth == 0 ? 0 : static_cast<size_t>(nth - 1)];
    const TypeInfo* info = TypeRegistry::of(*target);
    // Transform can be found by name yet has to pass this test as well. applyOverrides relies on
    // it: it dereferences the type info of the returned component without a check of its own.
    if (!info || !info->isComponent()) {
        ctx.error(typeName + " has no fields a scene sets");
        return nullptr;
    }
    return target;
}

}  // namespace

SceneLoader::SceneLoader(World& world, std::filesystem::path templatesDir)
    : world_(world), templatesDir_(std::move(templatesDir)) {}

bool SceneLoader::readFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    // A directory opens as a stream on Linux and reads as empty text.
    std::error_code ec;
    // With the error_code overload a missing file does not throw; it falls through to the open
    // below and is reported there.
    if (std::filesystem::is_directory(file, ec)) {
        error = "is a directory, not a file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    text = buffer.str();
    return true;
}

// An unreadable file gives a result with that one error, naming neither object nor field, and the
// world is not touched.
LoadedScene SceneLoader::loadFile(const std::filesystem::path& file, bool asTemplate) {
    std::string text, error;
    if (!readFile(file, text, error)) {
        LoadedScene result;
        result.errors.push_back({file.string(), "", "", error});
        return result;
    }
    return loadText(text, file.string(), asTemplate);
}

// Errors found in template files count here too, because templateRoot moves them into this
// context. One broken template therefore fails the scene that uses it.
LoadedScene SceneLoader::loadText(std::string_view json, const std::string& fileName, bool asTemplate) {
    LoadedScene result;
    LoadContext ctx(fileName);
    ctx.setBuildList(buildList_);
    Value doc;
    std::string error;
    if (JsonSite site; !Value::parseJson(json, doc, error, &site)) {
        reportParseError(error, site, ctx);
        result.errors = ctx.errors();
        return result;
    }
    // Lists the objects built by this load, including those of templates it pulls in, so that a
    // failure can remove them. It is emptied again at the end.
    created_.clear();
    result.roots = loadDocument(doc, ctx, asTemplate);
    if (const Value* name = doc.find("name"); name && name->isString()) result.name = name->asString();
    result.errors = std::move(ctx.errors());
    result.warnings = std::move(ctx.warnings());
    if (!result.errors.empty()) {
        // All or nothing: nothing of a broken file stays in the world. Handles,
        // because destroying a parent takes its children with it.
        std::vector<Ref<GameObject>> made(created_.begin(), created_.end());
        for (const Ref<GameObject>& go : made)
            if (go) world_.destroyImmediate(*go);
        result.roots.clear();
        // The cache may point at objects that were just destroyed. Emptying it makes the next load
        // read the template files again.
        templates_.clear();
    }
    created_.clear();
    return result;
}

// Appends a parent before its children, which lets loadDocument hand most children their parent at
// creation. An entry that is no object or has no usable id is skipped together with its children,
// since they would have nothing to hang from.
void SceneLoader::collectObjects(const Value& list, const std::string& parentId, LoadContext& ctx,
                                 std::vector<ObjectDesc>& out, int depth) {
    if (!list.isArray()) {
        ctx.error(std::string("expected an array of objects, got ") + Value::kindName(list.kind()));
        return;
    }
    if (depth > kMaxNesting) {
        ctx.error("children nested deeper than " + std::to_string(kMaxNesting) + " levels");
        return;
    }
    for (size_t i = 0; i < list.asArray().size(); ++i) {
        const Value& v = list.asArray()[i];
        ctx.setObject("");
        // Nested objects are placed under their parent's entry: "objects[1].children[0]".
        FieldScope scope(ctx, (depth == 0 ? "objects[" : ".children[") + std::to_string(i) + "]");
        if (!v.isObject()) {
            ctx.error(std::string("expected object, got ") + Value::kindName(v.kind()));
            continue;
        }
        const Value* id = v.find("id");
        if (!id || !id->isString() || id->asString().empty()) {
            ctx.error("every object needs a non-empty string \"id\"");
            continue;
        }
        // Holds a pointer into the parsed document, so the document must outlive the list.
        ObjectDesc desc{&v, id->asString(), parentId};
        if (const Value* parent = v.find("parent")) {
            ctx.setObject(desc.id);
            FieldScope parentScope(ctx, ".parent");
            // A rejected "parent" does not drop the entry: it keeps the parent id it had, and the
            // load goes on to find further errors. In the valid case "#door" gives "door", while a
            // lone "#" is too short.
            if (!parentId.empty())
                ctx.error("a nested child takes its parent from where it stands");
            else if (!parent->isString() || parent->asString().size() < 2 || parent->asString()[0] != '#')
                ctx.error("expected a reference \"#id\", got " + parent->toJson());
            else
                desc.parentId = parent->asString().substr(1);
        }
        out.push_back(desc);
        if (const Value* children = v.find("children")) {
            ctx.setObject(desc.id);
            collectObjects(*children, desc.id, ctx, out, depth + 1);
        }
    }
}

// The order of the passes matters. Objects come first so that ids can be looked up, then the
// parents written later in the file, then components, and references last, when what they name has
// been created.
std::vector<GameObject*> SceneLoader::loadDocument(const Value& doc, LoadContext& ctx, bool isTemplateFile) {
    std::vector<GameObject*> roots;
    if (!doc.isObject()) {
        ctx.error(std::string("a scene file holds an object, got ") + Value::kindName(doc.kind()));
        return roots;
    }
    checkKeys(doc, {"name", "objects"}, "file", ctx);
    const Value* objects = doc.find("objects");
    if (!objects) {
        ctx.error("missing \"objects\" array");
        return roots;
    }
    std::vector<ObjectDesc> descs;
    collectObjects(*objects, "", ctx, descs, 0);

    std::map<std::string, GameObject*> ids;
    // The leading "@" is how buildObject knows that it is working on a template file, and the
    // string is also stored in the marker.
    const std::string source = isTemplateFile ? "@" + ctx.file() : ctx.file();
    for (ObjectDesc& desc : descs) {
        ctx.setObject(desc.id);
        // The first object with an id keeps it. The later entry never gets an object, and the
        // passes below skip it for that reason.
        if (ids.count(desc.id)) {
            ctx.error("duplicate id");
            continue;
        }
        // A parent written earlier in the file takes the child at once.
        auto parent = desc.parentId.empty() ? ids.end() : ids.find(desc.parentId);
        buildObject(desc, ctx, source, parent == ids.end() ? nullptr : parent->second);
        ids[desc.id] = desc.object;
    }
    for (ObjectDesc& desc : descs) {
        // Left over here are objects whose parent stands later in the file. Those that got theirs
        // at creation are passed over.
        if (!desc.object || desc.parentId.empty() || desc.object->transform().parent()) continue;
        ctx.setObject(desc.id);
        FieldScope scope(ctx, "parent");
        auto it = ids.find(desc.parentId);
        if (it == ids.end()) {
            ctx.error("no object has id \"" + desc.parentId + "\"");
            continue;
        }
        Transform& child = desc.object->transform();
        // Say a names #b as parent and b names #a. a is built first without a parent and b is put
        // under it at once; when a's turn comes here, b is already below a, so the link is
        // refused.
        if (it->second == desc.object || it->second->transform().isChildOf(child)) {
            ctx.error("parent \"" + desc.parentId + "\" would make a cycle");
            continue;
        }
        child.setParent(&it->second->transform(), false);
    }
    for (ObjectDesc& desc : descs)
        if (desc.object) loadComponents(desc, ctx);

    // Taken only after the late parents are set, or an object still waiting for its parent would
    // count as a root.
    for (const ObjectDesc& desc : descs)
        if (desc.object && !desc.object->transform().parent()) roots.push_back(desc.object);
    // templateRoot hands out a single root to be copied, so a second one would be lost from the
    // instances.
    if (isTemplateFile && roots.size() != 1) {
        ctx.setObject("");
        ctx.error("a template file holds exactly one root object, found " + std::to_string(roots.size()));
    }
    // A reference may name a component on an object later in the file, so this waits until
    // loadComponents has run for the whole list.
    resolveRefs(ctx, ids);
    return roots;
}

void SceneLoader::buildObject(ObjectDesc& desc, LoadContext& ctx, const std::string& source,
                              GameObject* parent) {
    const Value& v = *desc.value;
    checkKeys(v, kObjectKeys, "object", ctx);
    // Null both when there is no "instance" and when it failed. In the second case a plain object
    // takes its place, so that ids and children still resolve and the remaining errors are found.
    GameObject* instance = instanceOf(v, ctx, parent);
    GameObject& go = instance ? *instance : world_.createObject(desc.id, parent ? &parent->transform() : nullptr);
    // The id serves as the name unless "name" is given. For an instance it replaces the name that
    // came with the template.
    go.name = desc.id;
    desc.object = &go;
    desc.isInstance = instance != nullptr;
    created_.push_back(&go);

    auto readString = [&](const char* key, std::string& out) {
        if (const Value* s = v.find(key)) {
            FieldScope scope(ctx, key);
            FieldCodec<std::string>::load(out, *s, ctx);
        }
    };
    readString("name", go.name);
    // Starts from the current tag, so an instance without a "tag" entry keeps the one copied from
    // its template.
    std::string tag = go.tag();
    readString("tag", tag);
    go.setTag(std::move(tag));
    if (const Value* layer = v.find("layer")) {
        FieldScope scope(ctx, "layer");
        if (layer->isString()) {
            go.layer = Layers::NameToLayer(layer->asString());
            // A negative number means the name was not found. Layer 0 takes its place so that the
            // object does not carry an invalid layer for the rest of the load.
            if (go.layer < 0) {
                ctx.error("no layer is named \"" + layer->asString() + "\"");
                go.layer = 0;
            }
        } else if (!layer->isInt() || layer->asInt() < 0 || layer->asInt() >= Layers::kCount) {
            ctx.error("expected a layer name or a number 0..31, got " + layer->toJson());
        } else {
            go.layer = static_cast<int>(layer->asInt());
        }
    }
    // An instance keeps what its template says unless the entry says otherwise.
    bool active = instance ? go.activeSelf() : true, isTemplate = false;
    if (const Value* a = v.find("active")) {
        FieldScope scope(ctx, "active");
        FieldCodec<bool>::load(active, *a, ctx);
    }
    if (const Value* t = v.find("template")) {
        FieldScope scope(ctx, "template");
        FieldCodec<bool>::load(isTemplate, *t, ctx);
    }
    // Only the root of a template file is marked. Its children are written as usual and come along
    // when the root is copied.
    const bool templateFileRoot = source.front() == '@' && desc.parentId.empty();
    if (isTemplate || templateFileRoot) {
        // Prototypes never run: only their copies do.
        auto* marker = static_cast<TemplateMarker*>(go.attach(std::make_unique<TemplateMarker>(), 0));
        // The wanted state moves into the marker, where Instantiate reads it. With no "active" key
        // it is true: the prototype itself is switched off, but its copies come out active.
        marker->instanceActive = active;
        marker->source = source;
        active = false;
    }
    go.setActive(active);

    if (const Value* t = v.find("transform")) {
        FieldScope scope(ctx, "transform");
        if (!t->isObject()) {
            ctx.error(std::string("expected object, got ") + Value::kindName(t->kind()));
        } else {
            checkKeys(*t, kTransformKeys, "transform", ctx);
            // Starts from the present values, so a key that is left out keeps what the new object
            // or the template copy already has.
            Vector3 p = go.transform().localPosition(), s = go.transform().localScale();
            Quaternion r = go.transform().localRotation();
            if (const Value* e = t->find("position")) {
                FieldScope f(ctx, ".position");
                FieldCodec<Vector3>::load(p, *e, ctx);
            }
            if (const Value* e = t->find("rotation")) {
                FieldScope f(ctx, ".rotation");
                FieldCodec<Quaternion>::load(r, *e, ctx);
            }
            if (const Value* e = t->find("scale")) {
                FieldScope f(ctx, ".scale");
                FieldCodec<Vector3>::load(s, *e, ctx);
            }
            go.transform().setLocalPosition(p);
            go.transform().setLocalRotation(r);
            go.transform().setLocalScale(s);
        }
    }
}

GameObject* SceneLoader::instanceOf(const Value& v, LoadContext& ctx, GameObject* parent) {
    const Value* ref = v.find("instance");
    if (!ref) return nullptr;
    FieldScope scope(ctx, "instance");
    if (!ref->isString() || ref->asString().size() < 2 || ref->asString()[0] != '@') {
        ctx.error("expected a template reference \"@name\", got " + ref->toJson());
        return nullptr;
    }
    // Only a literal true is caught here. A value of another kind is left to buildObject, which
    // loads "template" as a bool and reports it.
    if (const Value* t = v.find("template"); t && t->isBool() && t->asBool()) {
        ctx.error("an object is either a template or an instance of one");
        return nullptr;
    }
    const std::string name = ref->asString().substr(1);
    // True while this template is still being loaded further up the call chain, so it contains
    // itself, directly or through another: a holds b and b holds a. The cache then has a null
    // entry for it, and templateRoot returns null without an error.
    const bool loading = loading_.count(name) > 0;
    // Tells whether templateRoot reported the failure itself. If it did, no second message is
    // added.
    const size_t reported = ctx.errors().size();
    GameObject* root = templateRoot(name, ctx);
    if (!root) {
        // Every instance of a broken template says so, not just the first to load it.
        if (ctx.errors().size() == reported)
            ctx.error(loading ? "template \"@" + name + "\" holds an instance of itself"
                              : "template \"@" + name + "\" did not load");
        return nullptr;
    }
    GameObject* copy = Instantiate(root, parent ? &parent->transform() : nullptr);
    // Placed as the template is, relative to the new parent.
    copy->transform().setLocalPosition(root->transform().localPosition());
    copy->transform().setLocalRotation(root->transform().localRotation());
    copy->transform().setLocalScale(root->transform().localScale());
    return copy;
}

// Changes fields on the copied components only, so the prototype and other instances keep their
// values. A bad key or value is reported and the remaining overrides are still applied.
void SceneLoader::applyOverrides(const ObjectDesc& desc, LoadContext& ctx) {
    const Value* overrides = desc.value->find("overrides");
    if (!overrides) return;
    FieldScope scope(ctx, "overrides");
    if (!desc.isInstance) {
        // An instance whose template failed has said so already.
        if (!desc.value->find("instance"))
            ctx.error("only an instance (\"instance\": \"@name\") has template components to override");
        return;
    }
    if (!overrides->isObject()) {
        ctx.error(std::string("expected {\"child/Type\": {fields}}, got ") +
                  Value::kindName(overrides->kind()));
        return;
    }
    for (const auto& [key, fields] : overrides->members()) {
        FieldScope keyScope(ctx, "." + key);
        Component* target = overrideTarget(*desc.object, key, ctx);
        if (!target) continue;
        if (!fields.isObject()) {
            ctx.error(std::string("expected an object of fields, got ") + Value::kindName(fields.kind()));
            continue;
        }
        // Not null, because overrideTarget returns only components with registered type info.
        const TypeInfo& info = *TypeRegistry::of(*target);
        void* self = info.fromComponent(target);
        // The template's values passed its rules; the new mix must too.
        if (loadFields(info, self, fields, ctx)) info.validateFields(self, ctx);
    }
}

void SceneLoader::loadComponents(ObjectDesc& desc, LoadContext& ctx) {
    ctx.setObject(desc.id);
    // Before the entry's own components, which are not the template's to override.
    applyOverrides(desc, ctx);
    const Value* list = desc.value->find("components");
    if (!list) return;
    if (!list->isArray()) {
        FieldScope scope(ctx, "components");
        ctx.error(std::string("expected array, got ") + Value::kindName(list->kind()));
        return;
    }
    for (size_t i = 0; i < list->asArray().size(); ++i) {
        const Value& entry = list->asArray()[i];
        FieldScope scope(ctx, "components[" + std::to_string(i) + "]");
        if (!entry.isObject()) {
            ctx.error(std::string("expected object, got ") + Value::kindName(entry.kind()));
            continue;
        }
        checkKeys(entry, kComponentKeys, "component", ctx);
        const Value* type = entry.find("type");
        if (!type || !type->isString()) {
            ctx.error("every component needs a string \"type\"");
            continue;
        }
        const TypeInfo* info = TypeRegistry::find(type->asString());
        // Tested before `info` is used, so a name that fits several types gets a message of its
        // own instead of quietly standing for one of them.
        if (std::string ambiguous = TypeRegistry::ambiguity(type->asString()); !ambiguous.empty()) {
            ctx.error(std::move(ambiguous));
            continue;
        }
        // A name that is registered but is no component gets no suggestion, as it was not
        // misspelled.
        if (!info || !info->isComponent()) {
            ctx.error("unknown component type \"" + type->asString() + "\"" +
                      didYouMean(info ? "" : TypeRegistry::suggest(type->asString())));
            continue;
        }
        std::unique_ptr<Component> component = info->create();
        // Covers "enabled" and the fields of this one component, so an error elsewhere in the
        // scene does not suppress its validation.
        const size_t errorsBefore = ctx.errors().size();
        if (const Value* enabled = entry.find("enabled")) {
            FieldScope f(ctx, ".enabled");
            bool on = true;
            // Only a Behaviour can be switched off. For other components the value is checked to
            // be a bool and has no further effect.
            if (FieldCodec<bool>::load(on, *enabled, ctx))
                if (auto* b = dynamic_cast<Behaviour*>(component.get())) b->setEnabled(on);
        }
        // Errors name the field as "Type.field" from here on.
        ctx.pop();
        // Takes the place of the "components[i]" entry, so keep the pop and the push together.
        // loadFields adds ".speed" and the message reads "Agent.speed".
        ctx.push(info->name);
        if (const Value* fields = entry.find("fields")) {
            if (!fields->isObject())
                ctx.error(std::string("\"fields\" must be an object, got ") +
                          Value::kindName(fields->kind()));
            else
                loadFields(*info, info->fromComponent(component.get()), *fields, ctx);
        }
        // Rules across values only make sense once each value has loaded.
        if (ctx.errors().size() == errorsBefore)
            info->validateFields(info->fromComponent(component.get()), ctx);
        // Attached last, so the enabled state and the fields are in place when the object receives
        // the component. One with errors is attached as well; loadText then removes the object
        // with the rest.
        desc.object->attach(std::move(component), info->hooks);
    }
}

GameObject* SceneLoader::templateRoot(const std::string& name, LoadContext& ctx) {
    // A null entry is an answer too: it marks a template that failed or is still loading, and
    // keeps the file from being read again.
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    // Checked before the name becomes part of a file path. Such a name is not cached, so each use
    // of it reports the error.
    if (!isAssetName(name)) {
        ctx.error("\"@" + name + "\" is not a template name (letters, digits, _ - and / only)");
        return nullptr;
    }
    std::filesystem::path file = templatesDir_ / (name + ".json");
    std::string text, error;
    // A context of its own makes the errors name the template's file and keeps its ids and pending
    // references apart from the caller's.
    LoadContext templateCtx(file.string());
    templateCtx.setBuildList(buildList_);
    Value doc;
    if (!readFile(file, text, error)) {
        ctx.error("template \"@" + name + "\": " + file.string() + ": " + error);
        templates_[name] = nullptr;
        return nullptr;
    }
    if (JsonSite site; !Value::parseJson(text, doc, error, &site)) {
        reportParseError(error, site, templateCtx);
    } else {
        // Entered before the contents resolve, so a template may name itself.
        templates_[name] = nullptr;
        loading_.insert(name);
        // Can come back to templateRoot for templates used inside this one. `loading_` holds the
        // names on that chain, which is how instanceOf tells a cycle from a failure.
        std::vector<GameObject*> roots = loadDocument(doc, templateCtx, true);
        loading_.erase(name);
        if (!roots.empty()) templates_[name] = roots.front();
    }
    // Moved to the caller even when a root was found, so a template with a bad field still fails
    // the load that asked for it.
    for (AssetError& e : templateCtx.errors()) ctx.errors().push_back(std::move(e));
    for (AssetError& e : templateCtx.warnings()) ctx.warnings().push_back(std::move(e));
    // After a parse error there is no entry yet, and this lookup adds a null one, so that failure
    // is remembered as well.
    return templates_[name];
}

void SceneLoader::resolveRefs(LoadContext& ctx, const std::map<std::string, GameObject*>& ids) {
    std::vector<LoadContext::PendingRef> refs;
    // Taken out of the context first, so the list being walked cannot change while templates are
    // loaded from inside the loop.
    refs.swap(ctx.pendingRefs());
    for (LoadContext::PendingRef& ref : refs) {
        ctx.setObject(ref.objectId);
        // Uses the object and field stored with the reference, because the context has long left
        // the place where the value was read.
        auto fail = [&](const std::string& message) {
            ctx.errors().push_back({ctx.file(), ref.objectId, ref.field, message});
        };
        if (ref.target.front() == '@') {
            // Lets errors that templateRoot adds to this context name the field that holds the
            // reference.
            FieldScope scope(ctx, ref.field);
            GameObject* root = templateRoot(ref.target.substr(1), ctx);
            if (std::string why = root ? ref.apply(*root, nullptr) : std::string(); !why.empty())
                fail("template \"" + ref.target + "\" " + why);
            continue;
        }
        // The "#" is no longer part of the target: "door/Animator" splits into id "door" and type
        // "Animator", and plain "door" leaves the type empty.
        std::string id = ref.target, type;
        if (size_t slash = id.find('/'); slash != std::string::npos) {
            type = id.substr(slash + 1);
            id.resize(slash);
        }
        auto it = ids.find(id);
        if (it == ids.end()) {
            fail("dangling reference \"#" + ref.target + "\": no object has id \"" + id + "\"");
            continue;
        }
        Component* component = nullptr;
        if (!type.empty()) {
            if (std::string ambiguous = TypeRegistry::ambiguity(type); !ambiguous.empty()) {
                fail("reference \"#" + ref.target + "\": " + ambiguous);
                continue;
            }
            // Derived types match too, and the first in component order is taken when there are
            // several.
            const std::vector<Component*> found = componentsOfType(*it->second, type);
            component = found.empty() ? nullptr : found.front();
            if (!component) {
                fail("dangling reference \"#" + ref.target + "\": object \"" + id + "\" has no " + type);
                continue;
            }
        }
        // apply returns an empty string on success and otherwise the reason, which completes the
        // message. The component is null when the reference named only an object.
        if (std::string why = ref.apply(*it->second, component); !why.empty())
            fail("reference \"#" + ref.target + "\" " + why);
    }
}

}  // namespace kz
