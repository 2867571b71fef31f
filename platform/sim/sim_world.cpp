/*
 * Runs a game without a window and lets a script or test reach into it by name. Construction
 * resets the process-wide state (globals, random stream, current store) before a scene loads, and
 * destruction tears the world down before saving. All stepping funnels into one function that runs
 * the hooks and keeps the frame count and clock. Calls and field access share one path: split
 * "Type.member", find the object, find its component, then look up the member; a failure on the
 * way is told through an error string.
 */
#include "platform/sim/sim_world.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/app/application.h"
#include "platform/assets/field_context.h"
#include "platform/assets/fields.h"
#include "platform/assets/scene_dump.h"
#include "platform/core/behaviour.h"
#include "platform/core/globals.h"
#include "platform/core/random.h"

namespace kz {

namespace {
// Ensures the constructor can dereference the store even when the options bring none.
std::unique_ptr<Store> orMemory(std::unique_ptr<Store> store) {
    return store ? std::move(store) : Store::openMemory();
}

// `self` is the component's address as seen through the type `info`, which may be a base of its
// real type; a null `info` means nothing was found.
struct Target {
    const TypeInfo* info = nullptr;
    void* self = nullptr;
    Component* component = nullptr;
};

// The component named by type (or a base of it) on the object.
Target findComponent(GameObject& go, std::string_view type) {
    const TypeInfo* wanted = TypeRegistry::find(type);
    if (!wanted) return {};
    for (const auto& c : go.components()) {
        const TypeInfo* info = TypeRegistry::of(*c);
        void* self = info ? info->fromComponent(c.get()) : nullptr;
        // Climbs from the real type to its bases. The pointer is converted before `t` moves on,
        // because `toBase` belongs to the type being left; in the other order `self` would not
        // match the type returned.
        for (const TypeInfo* t = info; t; self = t->base ? t->toBase(self) : self, t = t->base)
            if (t == wanted) return {t, self, c.get()};
    }
    return {};
}
}  // namespace

// `storeSystem_` is built from `*store_`, so `store_` must stay declared ahead of it in the class.
// The scene loads last, so that whatever it runs finds reset globals, the seeded stream and this
// world's store.
SimWorld::SimWorld(Options options)
    : store_(orMemory(std::move(options.store))),
      scenes_(world_, options.assetsRoot),
      storeSystem_(world_, *store_),
      dt_(options.dt) {
    resetGlobals();
    Random::InitState(options.seed);
    Store::setCurrent(store_.get());
    if (!options.scene.empty()) loadScene(options.scene);
}

// The world is cleared first, while the store is still current, so that anything written during
// teardown is included in the save. The current pointer is dropped before the member store is
// destroyed.
SimWorld::~SimWorld() {
    world_.clear(false);
    store_->save();
    Store::setCurrent(nullptr);
}

SimWorld SimWorld::load(const std::filesystem::path& sceneFile, uint64_t seed) {
    Options options;
    options.seed = seed;
    options.scene = sceneFile.string();
    // The class can be neither copied nor moved, so the world is returned as a temporary, which
    // C++17 builds directly in the caller's storage; a named local would not compile.
    return SimWorld(std::move(options));
}

// Text ending in ".json" is a file, text of digits alone is a build index, and anything else is a
// scene name. Errors of an earlier load are dropped first, so `ok()` speaks for the latest one.
bool SimWorld::loadScene(std::string_view scene) {
    errors_.clear();
    bool ok;
    // A .json path is a fixture outside the build list.
    if (scene.size() > 5 && scene.substr(scene.size() - 5) == ".json")
        ok = scenes_.loadFile(std::filesystem::path(scene));
    else if (!scene.empty() && std::all_of(scene.begin(), scene.end(), [](char c) {
                 // The cast matters because `isdigit` is undefined for a negative `char`, which
                 // non-ASCII text can produce.
                 return std::isdigit(static_cast<unsigned char>(c));
             })) {
        int index = 0;
        const auto [end, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
        // Only digits get here, so the one possible failure is a number too large for an int, such
        // as "99999999999".
        if (ec != std::errc()) {
            errors_ = "scene index " + std::string(scene) + " is not in the build list\n";
            return false;
        }
        ok = scenes_.loadNow(index);
    } else
        ok = scenes_.loadNow(scene);
    for (const AssetError& e : scenes_.lastErrors()) errors_ += e.format() + "\n";
    return ok;
}

void SimWorld::step(int frames) {
    for (int i = 0; i < frames; ++i) stepBy(dt_);
}

// The first hook runs before the clock moves, and the last one sees the frame already counted.
void SimWorld::stepBy(float seconds) {
    if (beforeFrame) beforeFrame(seconds);
    world_.step(seconds);
    ++frames_;
    simTime_ += seconds;
    if (afterFrame) afterFrame();
}

void SimWorld::advance(double seconds) {
    // The condition never holds, so only the time or a quit request ends the run.
    advanceUntil(seconds, [] { return false; });
}

bool SimWorld::advanceUntil(double seconds, const std::function<bool()>& done) {
    // Frames are whole: stop at the first frame that reaches the target.
    const double target = simTime_ + seconds - 1e-9;
    // `done` is asked before the time is checked, so a condition met by the very last frame still
    // counts as success.
    while (!done()) {
        if (simTime_ >= target || Application::quitRequested()) return false;
        step();
    }
    return true;
}

bool SimWorld::active(std::string_view path) const {
    // A missing object reads as inactive, not as an error.
    GameObject* go = world_.find(path);
    return go && go->activeInHierarchy();
}

namespace {
// "Type.member" split at its last dot ("Trevik.Settings.volume").
std::pair<std::string_view, std::string_view> splitMember(std::string_view typeAndMember) {
    const size_t dot = typeAndMember.rfind('.');
    // Without a dot the whole text is the type and the member is empty, which the later lookup
    // reports.
    if (dot == std::string_view::npos) return {typeAndMember, {}};
    return {typeAndMember.substr(0, dot), typeAndMember.substr(dot + 1)};
}

// The component of the type on the object at the path, or an error saying which is missing.
Target targetOf(const World& world, std::string_view path, std::string_view type, std::string& error) {
    GameObject* go = world.find(path);
    if (!go) {
        error = "no object at \"" + std::string(path) + "\"";
        return {};
    }
    // Asked before the search, so that an ambiguous type name gets its own message. An unknown
    // type and an absent component both end in "has no" below.
    if (std::string ambiguous = TypeRegistry::ambiguity(type); !ambiguous.empty()) {
        error = std::move(ambiguous);
        return {};
    }
    Target found = findComponent(*go, type);
    if (!found.info) error = "\"" + std::string(path) + "\" has no " + std::string(type);
    return found;
}

// The field of that name (the base type's first), with the pointer it is read through.
const FieldInfo* fieldOf(const Target& t, std::string_view name, void*& owner) {
    const FieldInfo* found = nullptr;
    t.info->forEachField(t.self, [&](const FieldInfo& f, void* o) {
        // The visit goes on after a match, so `!found` keeps the first one. The address of `f` is
        // used after the visit, so field descriptions must outlive it.
        if (!found && name == f.name) found = &f, owner = o;
    });
    return found;
}

// Calls the operation when the argument fits it.
bool invoke(const OpInfo& op, void* owner, std::string_view operation, const Value& arg, std::string& error) {
    // The check comes first, so an operation is never run with an argument it does not accept.
    if (!op.accepts(arg)) {
        error = std::string(operation) + " takes " + OpInfo::argName(op.arg) + ", not " + arg.toJson();
        return false;
    }
    op.invoke(owner, arg);
    return true;
}

// A reference read from a script: "#Path" names an object, "#Path:Type" one of its components.
std::string resolveRef(const World& world, const LoadContext::PendingRef& ref) {
    if (ref.target.starts_with('@')) return "is a template; a script refers to objects, as \"#Path\"";
    // Splits at the last colon: "Menu/Panel:Settings" gives the path "Menu/Panel" and the type
    // "Settings". With no colon the whole target is the path and the component stays null.
    const size_t colon = ref.target.rfind(':');
    const std::string path = ref.target.substr(0, colon);
    GameObject* go = world.find(path);
    if (!go) return "names no object";
    Component* component = nullptr;
    if (colon != std::string::npos) {
        const std::string_view type = std::string_view(ref.target).substr(colon + 1);
        if (std::string ambiguous = TypeRegistry::ambiguity(type); !ambiguous.empty())
            return "names " + ambiguous;
        const TypeInfo* wanted = TypeRegistry::find(type);
        for (const auto& c : go->components()) {
            const TypeInfo* info = TypeRegistry::of(*c);
            // A component of a derived type satisfies a reference to its base; the first such one
            // on the object is taken.
            if (wanted && info && info->isA(*wanted)) {
                component = c.get();
                break;
            }
        }
        if (!component) return "names no component: \"" + path + "\" has no " + std::string(type);
    }
    // An empty string means the reference was accepted; any other text is the reason it was not.
    return ref.apply(*go, component);
}
}  // namespace

bool SimWorld::call(std::string_view path, std::string_view operation, const Value& arg, std::string& error) {
    const auto [type, name] = splitMember(operation);
    Target t = targetOf(world_, path, type, error);
    if (!t.info) return false;
    void* owner = t.self;
    const OpInfo* op = t.info->findOp(name, owner);
    if (!op) {
        error = std::string(type) + " has no operation \"" + std::string(name) + "\"";
        return false;
    }
    return invoke(*op, owner, operation, arg, error);
}

// For callers that only need success or failure: the reason goes to the log.
bool SimWorld::call(std::string_view path, std::string_view operation, const Value& arg) {
    std::string error;
    if (call(path, operation, arg, error)) return true;
    Log::error("sim", error);
    return false;
}

bool SimWorld::callStatic(std::string_view operation, const Value& arg, std::string& error) {
    const auto [type, name] = splitMember(operation);
    const TypeInfo* info = TypeRegistry::find(type);
    if (!info) {
        // An empty ambiguity text means that the name is simply unknown.
        error = TypeRegistry::ambiguity(type);
        if (error.empty()) error = "no type is named " + std::string(type);
        return false;
    }
    const OpInfo* op = info->findStaticOp(name);
    if (!op) {
        error = std::string(type) + " has no static operation \"" + std::string(name) + "\"";
        return false;
    }
    // A static operation has no object, hence the null owner.
    return invoke(*op, nullptr, operation, arg, error);
}

Value SimWorld::field(std::string_view path, std::string_view typeAndField, std::string& error) const {
    const auto [type, name] = splitMember(typeAndField);
    Target t = targetOf(world_, path, type, error);
    if (!t.info) return {};
    void* owner = nullptr;
    const FieldInfo* f = fieldOf(t, name, owner);
    // A behaviour's switch reads as the dump writes it, beside its fields.
    const auto* behaviour = dynamic_cast<const Behaviour*>(t.component);
    // Consulted only when no field matched, so a declared field named "enabled" takes precedence.
    if (!f && behaviour && name == "enabled") return Value(behaviour->enabled());
    if (!f) {
        error = std::string(type) + " has no field \"" + std::string(name) + "\"";
        return {};
    }
    DumpContext ctx;
    return f->dump(owner, ctx);
}

bool SimWorld::setField(std::string_view path, std::string_view typeAndField, const Value& value,
                        std::string& error) {
    const auto [type, name] = splitMember(typeAndField);
    Target t = targetOf(world_, path, type, error);
    if (!t.info) return false;
    void* owner = nullptr;
    const FieldInfo* f = fieldOf(t, name, owner);
    if (!f) {
        error = std::string(type) + " has no field \"" + std::string(name) + "\"";
        return false;
    }
    LoadContext ctx{std::string(path)};
    // Has to live through the load, so that errors raised there carry the name of the field.
    FieldScope scope(ctx, std::string(typeAndField));
    bool ok = f->load(owner, value, ctx);
    // Loading only notes references; they are looked up here in the live world. Targets arrive
    // without their "#", which is put back for the message, while "@" is still part of the text.
    for (const LoadContext::PendingRef& ref : ctx.pendingRefs())
        if (std::string why = resolveRef(world_, ref); !why.empty())
            ctx.errors().push_back(
                {ctx.file(),
                 {},
                 ref.field,
                 "\"" + std::string(ref.target.starts_with('@') ? "" : "#") + ref.target + "\" " + why});
    for (const AssetError& e : ctx.errors()) {
        // Messages are appended, joined by "; ", so the caller should pass `error` in empty. A
        // single one makes the result false even if the load itself returned true.
        error += (error.empty() ? "" : "; ") + e.field + ": " + e.message;
        ok = false;
    }
    return ok;
}

// Stored numbers are widened to the types a `Value` holds, so a float 0.1 appears as the double
// nearest to it, about 0.10000000149.
Value SimWorld::dump() const {
    Value::Members store;
    for (const std::string& key : store_->keys()) {
        std::optional<StoreValue> v = store_->value(key);
        if (!v) continue;
        if (auto* i = std::get_if<int32_t>(&*v))
            store.emplace_back(key, Value(static_cast<int64_t>(*i)));
        else if (auto* f = std::get_if<float>(&*v))
            store.emplace_back(key, Value(static_cast<double>(*f)));
        else
            store.emplace_back(key, Value(std::get<std::string>(*v)));
    }
    return Value(Value::Members{{"scene", scenes_.activeSceneName()},
                                {"time", simTime_},
                                {"frames", frames_},
                                {"world", dumpWorld(world_)},
                                {"store", Value(std::move(store))}});
}

}  // namespace kz
