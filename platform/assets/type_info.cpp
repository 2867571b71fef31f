/*
 * Keeps the registry of reflected types and answers lookups on them by scene name, plain name or
 * C++ type. sceneName turns a C++ type into the name scenes use, add files a TypeInfo under its
 * names and type, and find, of and ambiguity read those maps. A TypeInfo in turn resolves its own
 * fields and operations, walking up the base chain from the derived type. The maps hold bare
 * pointers, so a registered TypeInfo has to outlive its use through the registry.
 */
#include "platform/assets/type_info.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "platform/core/closest_name.h"
#include "platform/core/component.h"
#include "platform/core/log.h"

namespace kz {

namespace {
struct Registry {
    std::map<std::string, TypeInfo*, std::less<>> byName;
    // Namespaced types by their plain name, for scenes that leave the namespace out.
    std::multimap<std::string, TypeInfo*, std::less<>> byPlainName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    // Built on the first call, so add works even from static initializers that run before this
    // file's own.
    static Registry& get() {
        static Registry r;
        return r;
    }
};

}  // namespace

const char* OpInfo::argName(Arg arg) {
    switch (arg) {
        case Arg::None:
            return "no argument";
        case Arg::Int:
            return "int";
        case Arg::Float:
            return "float";
        case Arg::String:
            return "string";
        case Arg::Bool:
            return "bool";
        case Arg::Vector2:
            return "Vector2";
    }
    return "?";
}

// Float takes any number while Int needs an integer value; for Vector2, [1, 2.5] fits but [1, 2,
// 3] and non-finite numbers do not. An operation without argument accepts only null.
bool OpInfo::accepts(const Value& value) const {
    switch (arg) {
        case Arg::None:
            return value.isNull();
        case Arg::Int:
            return value.isInt();
        case Arg::Float:
            return value.isNumber();
        case Arg::String:
            return value.isString();
        case Arg::Bool:
            return value.isBool();
        case Arg::Vector2:
            return value.isArray() && value.asArray().size() == 2 &&
                   std::all_of(value.asArray().begin(), value.asArray().end(),
                               [](const Value& v) { return v.isNumber() && std::isfinite(v.asNumber()); });
    }
    return false;
}

std::string_view TypeInfo::plainName() const {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string_view(name) : std::string_view(name).substr(dot + 1);
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

void TypeInfo::validateFields(void* owner, LoadContext& ctx) const {
    if (base) base->validateFields(toBase(owner), ctx);
    if (validate) validate(owner, ctx);
}

const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (fieldName == f.name) return &f;
    return base ? base->findField(fieldName) : nullptr;
}

// A derived operation hides a base one of the same name. owner moves one base up with each step,
// so on success it fits the returned operation's invoke; after a null result it may already have
// moved and no longer fits this type.
const OpInfo* TypeInfo::findOp(std::string_view opName, void*& owner) const {
    for (const OpInfo& op : ops)
        if (opName == op.name) return &op;
    if (!base) return nullptr;
    owner = toBase(owner);
    return base->findOp(opName, owner);
}

const OpInfo* TypeInfo::findStaticOp(std::string_view opName) const {
    for (const OpInfo& op : staticOps)
        if (opName == op.name) return &op;
    return base ? base->findStaticOp(opName) : nullptr;
}

bool TypeRegistry::add(TypeInfo& info) {
    Registry& r = Registry::get();
    auto [it, added] = r.byName.emplace(info.name, &info);
    if (!added && it->second->type != info.type) {
        Log::error("types", "two types are registered as \"" + info.name + "\"");
        return false;
    }
    // A repeated add of the same type keeps the first TypeInfo and returns true. Testing added
    // keeps it from entering byPlainName twice, which would make its plain name look ambiguous.
    if (added && info.plainName() != info.name) r.byPlainName.emplace(info.plainName(), &info);
    r.byType.emplace(info.type, &info);
    return true;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    Registry& r = Registry::get();
    if (auto it = r.byName.find(name); it != r.byName.end()) return it->second;
    auto [first, last] = r.byPlainName.equal_range(name);
    return first != last && std::next(first) == last ? first->second : nullptr;
}

std::string TypeRegistry::ambiguity(std::string_view name) {
    Registry& r = Registry::get();
    if (r.byName.contains(name)) return {};
    auto [first, last] = r.byPlainName.equal_range(name);
    if (first == last || std::next(first) == last) return {};
    std::string names;
    for (auto it = first; it != last; ++it)
        names += (names.empty() ? "" : std::next(it) == last ? " or " : ", ") + it->second->name;
    return "type \"" + std::string(name) + "\" is ambiguous: write " + names;
}

std::string TypeRegistry::sceneName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // A scene cannot name an anonymous namespace, and leaves out the engine's own.
    constexpr std::string_view kAnonymous = "(anonymous namespace)::";
    for (size_t at; (at = name.find(kAnonymous)) != std::string::npos;) name.erase(at, kAnonymous.size());
    // The anonymous part goes first, so kz::(anonymous namespace)::Foo becomes kz::Foo and then
    // Foo. The prefix has to be cut before "::" turns into dots, or it would no longer match.
    if (name.starts_with("kz::")) name.erase(0, 4);
    for (size_t at; (at = name.find("::")) != std::string::npos;) name.replace(at, 2, ".");
    return name;
}

const TypeInfo* TypeRegistry::of(const Component& component) {
    Registry& r = Registry::get();
    // Matches the exact type; bases are not tried, so an unregistered type gives null even when
    // its base is registered.
    auto it = r.byType.find(std::type_index(typeid(component)));
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : Registry::get().byName) out.push_back(info);
    return out;
}

std::string TypeRegistry::suggest(std::string_view name) {
    // A namespaced type is also near by its plain name ("Gaueg" for Trevik.Gauge).
    ClosestName nearest(name);
    std::string best;
    for (const auto& [candidate, info] : Registry::get().byName) {
        // The result is stored first so that || cannot skip either consider call. best takes the
        // full name even when the plain name was the nearer one.
        const bool nearer = nearest.consider(candidate);
        if (nearest.consider(info->plainName()) || nearer) best = candidate;
    }
    return best;
}

}  // namespace kz
