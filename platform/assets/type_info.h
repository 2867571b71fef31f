#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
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
// int, float, string, bool, Vector2 (a value [x, y]).
struct OpInfo {
    enum class Arg { None, Int, Float, String, Bool, Vector2 };
    const char* name;
    Arg arg;
    void (*invoke)(void* owner, const Value& arg);
    static const char* argName(Arg arg);
    // Whether a scene or script value fits the argument (ints fit floats).
    bool accepts(const Value& value) const;
};

// What the engine knows of a reflected type: its name in scene files, its
// fields (those of the declared base first), operations and factory.
// The name is the C++ one with its namespaces joined by dots, the engine's
// own namespace `kz` left out: kz::Button is "Button", Trevik::Settings is
// "Trevik.Settings".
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
    // Rules across the loaded values of this type's fields (KZ_VALIDATE); reports what breaks them.
    void (*validate)(const void* owner, LoadContext& ctx) = nullptr;

    bool isComponent() const { return create != nullptr; }
    // The name without its namespaces ("Settings" for "Trevik.Settings").
    std::string_view plainName() const;
    // Whether this type is `other` or derives from it through declared bases.
    bool isA(const TypeInfo& other) const;
    // Visits base fields first; the callback gets the pointer adjusted for the field's declaring type.
    template <class F>
    void forEachField(void* owner, F&& f) const {
        if (base) base->forEachField(toBase(owner), f);
        for (const FieldInfo& field : fields) f(field, owner);
    }
    // Runs the validators of the type's bases, then its own, on a loaded object.
    void validateFields(void* owner, LoadContext& ctx) const;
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
    // The type a scene means by `name`: the one of that full name, else the
    // only namespaced type of that plain name ("Settings" finds
    // Trevik.Settings while no other Settings exists). Null when no type or
    // several fit; ambiguity() tells the two apart.
    static const TypeInfo* find(std::string_view name);
    // Empty unless `name` is the plain name of several namespaced types (and
    // no type's full name): then a message listing their full names.
    static std::string ambiguity(std::string_view name);
    // The scene name of a C++ type (from its mangled name), as above.
    static std::string sceneName(const std::type_info& type);
    static const TypeInfo* of(const Component& component);
    static std::vector<const TypeInfo*> all();
    // The closest registered names, for "did you mean" hints.
    static std::string suggest(std::string_view name);
};

}  // namespace kz
