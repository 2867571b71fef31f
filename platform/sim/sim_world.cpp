#include "platform/sim/sim_world.h"

#include <algorithm>
#include <cctype>

#include "platform/assets/fields.h"
#include "platform/assets/scene_dump.h"
#include "platform/core/globals.h"
#include "platform/core/random.h"

namespace kz {

namespace {
std::unique_ptr<Store> orMemory(std::unique_ptr<Store> store) {
    return store ? std::move(store) : Store::openMemory();
}

// The component named by type (or a base of it) on the object.
std::pair<const TypeInfo*, void*> findComponent(GameObject& go, std::string_view type) {
    for (const auto& c : go.components()) {
        const TypeInfo* info = TypeRegistry::of(*c);
        void* self = info ? info->fromComponent(c.get()) : nullptr;
        for (const TypeInfo* t = info; t; self = t->base ? t->toBase(self) : self, t = t->base)
            if (t->name == type) return {t, self};
    }
    return {nullptr, nullptr};
}
}  // namespace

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

SimWorld::~SimWorld() {
    world_.clear(false);
    store_->save();
    Store::setCurrent(nullptr);
}

SimWorld SimWorld::load(const std::filesystem::path& sceneFile, uint64_t seed) {
    Options options;
    options.seed = seed;
    options.scene = sceneFile.string();
    return SimWorld(std::move(options));
}

bool SimWorld::loadScene(std::string_view scene) {
    errors_.clear();
    bool ok;
    // A .json path is a fixture outside the build list.
    if (scene.size() > 5 && scene.substr(scene.size() - 5) == ".json")
        ok = scenes_.loadFile(std::filesystem::path(scene));
    else if (!scene.empty() && std::all_of(scene.begin(), scene.end(), [](char c) {
                 return std::isdigit(static_cast<unsigned char>(c));
             }))
        ok = scenes_.loadNow(std::stoi(std::string(scene)));
    else
        ok = scenes_.loadNow(scene);
    for (const AssetError& e : scenes_.lastErrors()) errors_ += e.format() + "\n";
    return ok;
}

void SimWorld::step(int frames) {
    for (int i = 0; i < frames; ++i) stepBy(dt_);
}

void SimWorld::stepBy(float seconds) {
    world_.step(seconds);
    ++frames_;
    simTime_ += seconds;
    if (afterFrame) afterFrame();
}

void SimWorld::advance(double seconds) {
    advanceUntil(seconds, [] { return false; });
}

bool SimWorld::advanceUntil(double seconds, const std::function<bool()>& done) {
    // Frames are whole: stop at the first frame that reaches the target.
    const double target = simTime_ + seconds - 1e-9;
    while (!done()) {
        if (simTime_ >= target) return false;
        step();
    }
    return true;
}

bool SimWorld::active(std::string_view path) const {
    GameObject* go = world_.find(path);
    return go && go->activeInHierarchy();
}

bool SimWorld::call(std::string_view path, std::string_view operation, const Value& arg, std::string& error) {
    GameObject* go = world_.find(path);
    if (!go) {
        error = "no object at \"" + std::string(path) + "\"";
        return false;
    }
    size_t dot = operation.find('.');
    std::string_view type = operation.substr(0, dot);
    std::string_view name = dot == std::string_view::npos ? std::string_view{} : operation.substr(dot + 1);
    auto [info, self] = findComponent(*go, type);
    if (!info) {
        error = "\"" + std::string(path) + "\" has no " + std::string(type);
        return false;
    }
    void* owner = self;
    const OpInfo* op = info->findOp(name, owner);
    if (!op) {
        error = std::string(type) + " has no operation \"" + std::string(name) + "\"";
        return false;
    }
    if (!op->accepts(arg)) {
        error = std::string(operation) + " takes " + OpInfo::argName(op->arg) + ", not " + arg.toJson();
        return false;
    }
    op->invoke(owner, arg);
    return true;
}

bool SimWorld::call(std::string_view path, std::string_view operation, const Value& arg) {
    std::string error;
    if (call(path, operation, arg, error)) return true;
    Log::error("sim", error);
    return false;
}

Value SimWorld::field(std::string_view path, std::string_view typeAndField, std::string& error) const {
    GameObject* go = world_.find(path);
    if (!go) {
        error = "no object at \"" + std::string(path) + "\"";
        return {};
    }
    size_t dot = typeAndField.find('.');
    std::string_view type = typeAndField.substr(0, dot);
    std::string_view name = dot == std::string_view::npos ? std::string_view{} : typeAndField.substr(dot + 1);
    auto [info, self] = findComponent(*go, type);
    if (!info) {
        error = "\"" + std::string(path) + "\" has no " + std::string(type);
        return {};
    }
    Value found;
    bool seen = false;
    DumpContext ctx;
    info->forEachField(self, [&](const FieldInfo& f, void* owner) {
        if (!seen && name == f.name) found = f.dump(owner, ctx), seen = true;
    });
    if (!seen) error = std::string(type) + " has no field \"" + std::string(name) + "\"";
    return found;
}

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
