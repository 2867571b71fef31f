#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/assets/value.h"

namespace kz {

class Component;
class LoadContext;
class CopyContext;
class DumpContext;

// One scene-set field of a component or plain serializable struct. `owner`
// points at an object of the type that declared the field.
struct FieldInfo {
    const char* name;
    std::string (*label)();  // "float", "array of Ref<GameObject>", for messages
    bool (*load)(void* owner, const Value& value, LoadContext& ctx);
    Value (*dump)(const void* owner, DumpContext& ctx);
    void (*copy)(void* dst, const void* src, CopyContext& ctx);
};

// An operation that widgets and sim scripts may call: no argument or one of
// int, float, string, bool.
struct OpInfo {
    enum class Arg { None, Int, Float, String, Bool };
    const char* name;
    Arg arg;
    void (*invoke)(void* owner, const Value& arg);
    static const char* argName(Arg arg);
    // Whether a scene or script value fits the argument (ints fit floats).
    bool accepts(const Value& value) const;
};

// What the engine knows of a reflected type: its name in scene files, its
// fields (those of the declared base first), operations and factory.
struct TypeInfo {
    TypeInfo(std::string name, std::type_index type) : name(std::move(name)), type(type) {}

    std::string name;
    std::type_index type;
    const TypeInfo* base = nullptr;
    void* (*toBase)(void*) = nullptr;  // this type's pointer to the base's
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<OpInfo> staticOps;                     // called with no object; `owner` is null
    std::unique_ptr<Component> (*create)() = nullptr;  // components only
    Component* (*asComponent)(void*) = nullptr;
    void* (*fromComponent)(Component*) = nullptr;
    uint32_t hooks = 0;

    bool isComponent() const { return create != nullptr; }
    // Visits base fields first; the callback gets the pointer adjusted for the field's declaring type.
    template <class F>
    void forEachField(void* owner, F&& f) const {
        if (base) base->forEachField(toBase(owner), f);
        for (const FieldInfo& field : fields) f(field, owner);
    }
    const FieldInfo* findField(std::string_view fieldName) const;
    // The operation and the pointer it must be called on; null when unknown.
    const OpInfo* findOp(std::string_view opName, void*& owner) const;
    // A static operation of the type or its bases; null when unknown.
    const OpInfo* findStaticOp(std::string_view opName) const;
};

// Every reflected type by scene name and by C++ type.
class TypeRegistry {
public:
    static bool add(TypeInfo& info);
    static const TypeInfo* find(std::string_view name);
    static const TypeInfo* of(const Component& component);
    static std::vector<const TypeInfo*> all();
    // The closest registered names, for "did you mean" hints.
    static std::string suggest(std::string_view name);
};

}  // namespace kz
