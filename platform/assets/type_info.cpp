#include "platform/assets/type_info.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/core/closest_name.h"
#include "platform/core/component.h"
#include "platform/core/log.h"

namespace kz {

namespace {
struct Registry {
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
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
    }
    return "?";
}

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
    }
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
    r.byType.emplace(info.type, &info);
    return true;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    Registry& r = Registry::get();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::of(const Component& component) {
    Registry& r = Registry::get();
    auto it = r.byType.find(std::type_index(typeid(component)));
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : Registry::get().byName) out.push_back(info);
    return out;
}

std::string TypeRegistry::suggest(std::string_view name) {
    ClosestName nearest(name);
    for (const auto& [candidate, info] : Registry::get().byName) nearest.consider(candidate);
    return nearest.best();
}

}  // namespace kz
