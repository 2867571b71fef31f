#pragma once

// Field reflection: one declaration next to a class drives scene loading,
// template copying, validation and state dumps.
//
//   class triggerSot : public kz::Behaviour { public: kz::Ref<SotyGame> gameScript; ... };
//   KZ_FIELDS(triggerSot, gameScript)
//   KZ_OPS(triggerSot, reset)              // operations widgets and scripts may call
//   KZ_STATIC_OPS(AudioListener, setVolume) // static ones, for scripts (`call static`)
//   KZ_FIELDS_BASE(Door, Interactive, key)  // fields of a reflected base come first
//   KZ_VALIDATE(timerGame, timerGame::checkFields) // rules on loaded values, see below
//   enum class FillMethod { Horizontal, Radial360 };
//   KZ_ENUM(FillMethod, Horizontal, Radial360)
//
// Use the macros in the namespace of the type, after its definition. Scenes
// name the type as in C++ with dots for "::" and without "kz::": a
// Trevik::Settings is "Trevik.Settings", or "Settings" while that plain name
// is the full name of no type and the plain name of no other.
//
// A validator, `void f(const Type&, LoadContext&)`, runs once a component's
// fields have loaded without error and reports each value that breaks a rule
// of the type with `ctx.fieldError("field", why)`: the scene fails to load and
// `kuzdra check` names file, object and "Type.field".
//
// A field kept private behind accessors (a clamped fill amount) is declared
// by its member name with a trailing underscore, which the scene name drops
// (`fillAmount_` is the field "fillAmount"); the class lets the declaration
// see it with KZ_FIELDS_ACCESS(Type) in its body.

#include <array>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/assets/field_context.h"
#include "platform/assets/type_info.h"
#include "platform/core/color.h"
#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/core/vector4.h"

namespace kz {

// Names of an enum's values, declared with KZ_ENUM.
struct EnumInfo {
    const char* typeName;
    std::vector<std::pair<std::string, int>> values;
    const std::string* nameOf(int value) const;
};

template <class T>
concept Reflected = requires(const T* p) {
    kzTypeInfo(p);
};
template <class T>
concept ReflectedEnum = std::is_enum_v<T> && requires(const T* p) {
    kzEnumInfo(p);
};

template <class T>
requires Reflected<T> TypeInfo& typeInfoOf() {
    return kzTypeInfo(static_cast<const T*>(nullptr));
}

namespace detail {
bool loadNumber(const Value& v, double& out, LoadContext& ctx);
// A number that also fits a float: 1e300 would become infinity.
bool loadFloat(const Value& v, float& out, LoadContext& ctx);
bool loadFloats(const Value& v, float* out, int count, const char* const* names, LoadContext& ctx);
Value dumpFloats(const float* in, int count);
bool loadColor(const Value& v, Color& out, LoadContext& ctx);
bool loadEnum(const Value& v, int& out, const EnumInfo& info, LoadContext& ctx);
bool parseRefTarget(const Value& v, std::string& target, LoadContext& ctx);
}  // namespace detail

// How one C++ type of field is read, written and copied.
template <class T>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static std::string label() { return "bool"; }
    static bool load(bool& f, const Value& v, LoadContext& ctx) {
        if (v.isBool()) return f = v.asBool(), true;
        if (v.isInt() && (v.asInt() == 0 || v.asInt() == 1)) return f = v.asInt() == 1, true;
        ctx.error(std::string("expected bool, got ") + Value::kindName(v.kind()));
        return false;
    }
    static Value dump(const bool& f, DumpContext&) { return Value(f); }
    static void copy(bool& d, const bool& s, CopyContext&) { d = s; }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
    static std::string label() { return std::is_signed_v<T> ? "int" : "unsigned int"; }
    static bool load(T& f, const Value& v, LoadContext& ctx) {
        double d;
        if (!v.isInt() && !(v.isNumber() && detail::loadNumber(v, d, ctx) && d == std::floor(d))) {
            ctx.error(std::string("expected integer, got ") + Value::kindName(v.kind()));
            return false;
        }
        double n = v.asNumber();
        if (n < static_cast<double>(std::numeric_limits<T>::min()) ||
            n > static_cast<double>(std::numeric_limits<T>::max())) {
            ctx.error("integer " + v.toJson() + " is out of range");
            return false;
        }
        f = static_cast<T>(v.isInt() ? v.asInt() : static_cast<int64_t>(n));
        return true;
    }
    static Value dump(const T& f, DumpContext&) { return Value(static_cast<int64_t>(f)); }
    static void copy(T& d, const T& s, CopyContext&) { d = s; }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldCodec<T> {
    static std::string label() { return "float"; }
    static bool load(T& f, const Value& v, LoadContext& ctx) {
        if constexpr (std::is_same_v<T, float>) {
            return detail::loadFloat(v, f, ctx);
        } else {
            double d;
            if (!detail::loadNumber(v, d, ctx)) return false;
            f = static_cast<T>(d);
            return true;
        }
    }
    static Value dump(const T& f, DumpContext&) { return Value(static_cast<double>(f)); }
    static void copy(T& d, const T& s, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static std::string label() { return "string"; }
    static bool load(std::string& f, const Value& v, LoadContext& ctx) {
        if (v.isString()) return f = v.asString(), true;
        ctx.error(std::string("expected string, got ") + Value::kindName(v.kind()));
        return false;
    }
    static Value dump(const std::string& f, DumpContext&) { return Value(f); }
    static void copy(std::string& d, const std::string& s, CopyContext&) { d = s; }
};

// Vectors: [x, y, z] or {"x": .., "y": .., "z": ..}.
template <class T, int N>
struct VectorCodec {
    static std::string label() { return "Vector" + std::to_string(N); }
    static bool load(T& f, const Value& v, LoadContext& ctx) {
        static const char* const names[] = {"x", "y", "z", "w"};
        return detail::loadFloats(v, &f.x, N, names, ctx);
    }
    static Value dump(const T& f, DumpContext&) { return detail::dumpFloats(&f.x, N); }
    static void copy(T& d, const T& s, CopyContext&) { d = s; }
};
template <>
struct FieldCodec<Vector2> : VectorCodec<Vector2, 2> {};
template <>
struct FieldCodec<Vector3> : VectorCodec<Vector3, 3> {};
template <>
struct FieldCodec<Vector4> : VectorCodec<Vector4, 4> {};

// Rotations: Euler degrees [x, y, z] (applied Z, X, Y) or a quaternion [x, y, z, w].
template <>
struct FieldCodec<Quaternion> {
    static std::string label() { return "rotation"; }
    static bool load(Quaternion& f, const Value& v, LoadContext& ctx);
    static Value dump(const Quaternion& f, DumpContext&);
    static void copy(Quaternion& d, const Quaternion& s, CopyContext&) { d = s; }
};

// Colours: [r, g, b(, a)] in 0..1, {"r":..}, or "#rrggbb(aa)".
template <>
struct FieldCodec<Color> {
    static std::string label() { return "Color"; }
    static bool load(Color& f, const Value& v, LoadContext& ctx) { return detail::loadColor(v, f, ctx); }
    static Value dump(const Color& f, DumpContext&) { return detail::dumpFloats(&f.r, 4); }
    static void copy(Color& d, const Color& s, CopyContext&) { d = s; }
};
// 8-bit colours: [r, g, b(, a)] in 0..255 or "#rrggbb(aa)".
template <>
struct FieldCodec<Color32> {
    static std::string label() { return "Color32"; }
    static bool load(Color32& f, const Value& v, LoadContext& ctx);
    static Value dump(const Color32& f, DumpContext&);
    static void copy(Color32& d, const Color32& s, CopyContext&) { d = s; }
};

template <class T>
requires ReflectedEnum<T>
struct FieldCodec<T> {
    static const EnumInfo& info() { return kzEnumInfo(static_cast<const T*>(nullptr)); }
    static std::string label() { return info().typeName; }
    static bool load(T& f, const Value& v, LoadContext& ctx) {
        int n;
        if (!detail::loadEnum(v, n, info(), ctx)) return false;
        f = static_cast<T>(n);
        return true;
    }
    static Value dump(const T& f, DumpContext&) {
        const std::string* name = info().nameOf(static_cast<int>(f));
        return name ? Value(*name) : Value(static_cast<int64_t>(f));
    }
    static void copy(T& d, const T& s, CopyContext&) { d = s; }
};

// References: "#id" for an object (or its first component of the field's
// type), "#id/Type" for a named component, null for none. The type may be an
// interface (Ref<IPlayerInput>): the first component implementing it.
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string label() {
        if constexpr (std::is_same_v<T, GameObject>)
            return "Ref<GameObject>";
        else if constexpr (Reflected<T>)
            return "Ref<" + typeInfoOf<T>().name + ">";
        else if constexpr (std::is_same_v<T, Component>)
            return "Ref<component>";
        else {
            static const std::string name = "Ref<" + TypeRegistry::sceneName(typeid(T)) + ">";
            return name;
        }
    }
    static bool load(Ref<T>& f, const Value& v, LoadContext& ctx) {
        std::string target;
        if (!detail::parseRefTarget(v, target, ctx)) return false;
        f.reset();
        if (target.empty()) return true;
        ctx.deferRef(std::move(target), label(), [&f](GameObject& object, Component* component) {
            if constexpr (std::is_same_v<T, GameObject>) {
                if (component) return false;
                f = Ref<T>(&object);
                return true;
            } else {
                T* found = component ? dynamic_cast<T*>(component) : object.getComponent<T>();
                f = Ref<T>(found);
                return found != nullptr;
            }
        });
        return true;
    }
    // Through the target as an Object: an interface is not one.
    static Value dump(const Ref<T>& f, DumpContext&) {
        Object* target = Object::resolve(f.handle());
        return target ? Value(DumpContext::refName(target)) : Value();
    }
    static void copy(Ref<T>& d, const Ref<T>& s, CopyContext& ctx) {
        Object* target = Object::resolve(s.handle());
        d = target ? Ref<T>(dynamic_cast<T*>(ctx.remap(target))) : Ref<T>();
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string label() { return "array of " + FieldCodec<T>::label(); }
    static bool load(std::vector<T>& f, const Value& v, LoadContext& ctx) {
        if (!v.isArray()) {
            ctx.error(std::string("expected array, got ") + Value::kindName(v.kind()));
            return false;
        }
        // Sized first: deferred references keep the addresses of the elements.
        f.clear();
        f.resize(v.asArray().size());
        bool ok = true;
        for (size_t i = 0; i < f.size(); ++i) {
            FieldScope scope(ctx, "[" + std::to_string(i) + "]");
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                ok = FieldCodec<bool>::load(b, v.asArray()[i], ctx) && ok;
                f[i] = b;
            } else {
                ok = FieldCodec<T>::load(f[i], v.asArray()[i], ctx) && ok;
            }
        }
        return ok;
    }
    static Value dump(const std::vector<T>& f, DumpContext& ctx) {
        Value::Array a;
        a.reserve(f.size());
        for (size_t i = 0; i < f.size(); ++i) {
            const T element = f[i];
            a.push_back(FieldCodec<T>::dump(element, ctx));
        }
        return Value(std::move(a));
    }
    static void copy(std::vector<T>& d, const std::vector<T>& s, CopyContext& ctx) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                d[i] = s[i];
            } else {
                FieldCodec<T>::copy(d[i], s[i], ctx);
            }
        }
    }
};

namespace detail {
bool loadStruct(const TypeInfo& info, void* object, const Value& v, LoadContext& ctx);
Value dumpStruct(const TypeInfo& info, const void* object, DumpContext& ctx);
void copyStruct(const TypeInfo& info, void* dst, const void* src, CopyContext& ctx);
}  // namespace detail

// Plain serializable structs declared with KZ_FIELDS: a JSON object of their fields.
template <class T>
requires(Reflected<T> && !std::is_base_of_v<Component, T>) struct FieldCodec<T> {
    static std::string label() { return typeInfoOf<T>().name; }
    static bool load(T& f, const Value& v, LoadContext& ctx) {
        return detail::loadStruct(typeInfoOf<T>(), &f, v, ctx);
    }
    static Value dump(const T& f, DumpContext& ctx) { return detail::dumpStruct(typeInfoOf<T>(), &f, ctx); }
    static void copy(T& d, const T& s, CopyContext& ctx) { detail::copyStruct(typeInfoOf<T>(), &d, &s, ctx); }
};

namespace detail {

template <class M>
struct MemberTraits;
template <class C, class V>
struct MemberTraits<V C::*> {
    using Class = C;
    using Type = V;
};

// The scene name of a member: a private member's trailing underscore dropped.
std::string fieldName(const char* member);

template <auto Member>
FieldInfo fieldOf(const char* member) {
    using Traits = MemberTraits<decltype(Member)>;
    using C = typename Traits::Class;
    using V = typename Traits::Type;
    static const std::string name = fieldName(member);
    return FieldInfo{
        name.c_str(),
        &FieldCodec<V>::label,
        [](void* owner, const Value& value, LoadContext& ctx) {
            return FieldCodec<V>::load(static_cast<C*>(owner)->*Member, value, ctx);
        },
        [](const void* owner, DumpContext& ctx) {
            return FieldCodec<V>::dump(static_cast<const C*>(owner)->*Member, ctx);
        },
        [](void* dst, const void* src, CopyContext& ctx) {
            FieldCodec<V>::copy(static_cast<C*>(dst)->*Member, static_cast<const C*>(src)->*Member, ctx);
        },
    };
}

template <class M>
struct MethodTraits;
template <class C>
struct MethodTraits<void (C::*)()> {
    using Class = C;
    using Arg = void;
};
template <class C, class A>
struct MethodTraits<void (C::*)(A)> {
    using Class = C;
    using Arg = std::remove_cvref_t<A>;
};
template <class F>
struct FunctionTraits;
template <>
struct FunctionTraits<void (*)()> {
    using Arg = void;
};
template <class A>
struct FunctionTraits<void (*)(A)> {
    using Arg = std::remove_cvref_t<A>;
};

template <class A>
constexpr OpInfo::Arg opArgOf() {
    if constexpr (std::is_void_v<A>)
        return OpInfo::Arg::None;
    else if constexpr (std::is_same_v<A, bool>)
        return OpInfo::Arg::Bool;
    else if constexpr (std::is_integral_v<A>)
        return OpInfo::Arg::Int;
    else if constexpr (std::is_floating_point_v<A>)
        return OpInfo::Arg::Float;
    else if constexpr (std::is_same_v<A, Vector2>)
        return OpInfo::Arg::Vector2;
    else {
        static_assert(std::is_same_v<A, std::string>,
                      "operations take no argument or one int, float, string, bool or Vector2");
        return OpInfo::Arg::String;
    }
}

// A Vector2 argument, [x, y] (checked by OpInfo::accepts).
Vector2 vector2Of(const Value& arg);

// Calls `f` with the operation's argument read from `arg` as type A.
template <class A, class F>
void invokeOp(F&& f, const Value& arg) {
    if constexpr (std::is_void_v<A>)
        f();
    else if constexpr (std::is_same_v<A, bool>)
        f(arg.asBool());
    else if constexpr (std::is_integral_v<A>)
        f(static_cast<A>(arg.asInt()));
    else if constexpr (std::is_floating_point_v<A>)
        f(static_cast<A>(arg.asNumber()));
    else if constexpr (std::is_same_v<A, Vector2>)
        f(vector2Of(arg));
    else
        f(arg.asString());
}

template <auto Method>
OpInfo opOf(const char* name) {
    using Traits = MethodTraits<decltype(Method)>;
    using C = typename Traits::Class;
    using A = typename Traits::Arg;
    return OpInfo{name, opArgOf<A>(), [](void* owner, const Value& arg) {
                      C* self = static_cast<C*>(owner);
                      invokeOp<A>([self](auto... a) { (self->*Method)(a...); }, arg);
                  }};
}

// A static member function: `owner` is ignored.
template <auto Function>
OpInfo staticOpOf(const char* name) {
    using A = typename FunctionTraits<decltype(Function)>::Arg;
    return OpInfo{name, opArgOf<A>(),
                  [](void*, const Value& arg) { invokeOp<A>([](auto... a) { Function(a...); }, arg); }};
}

template <class T, class Base>
TypeInfo makeTypeInfo(std::vector<FieldInfo> fields) {
    TypeInfo info(TypeRegistry::sceneName(typeid(T)), std::type_index(typeid(T)));
    info.fields = std::move(fields);
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>);
        info.base = &typeInfoOf<Base>();
        info.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        info.asComponent = [](void* p) -> Component* { return static_cast<T*>(p); };
        info.fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        info.hooks = hooksOf<T>();
    }
    return info;
}

template <class T, auto Validator>
bool setValidator() {
    typeInfoOf<T>().validate = [](const void* owner, LoadContext& ctx) {
        Validator(*static_cast<const T*>(owner), ctx);
    };
    return true;
}

template <class T>
bool addOps(std::initializer_list<OpInfo> ops, bool statics) {
    auto& list = statics ? typeInfoOf<T>().staticOps : typeInfoOf<T>().ops;
    list.insert(list.end(), ops.begin(), ops.end());
    return true;
}

template <class E>
EnumInfo makeEnumInfo(const char* typeName, const char* names, std::initializer_list<E> values) {
    EnumInfo info{typeName, {}};
    std::string all = names;
    size_t start = 0;
    for (E value : values) {
        size_t comma = all.find(',', start);
        std::string name = all.substr(start, comma - start);
        name.erase(0, name.find_first_not_of(" \t\n"));
        name.erase(name.find_last_not_of(" \t\n") + 1);
        info.values.emplace_back(name, static_cast<int>(value));
        start = comma == std::string::npos ? all.size() : comma + 1;
    }
    return info;
}

}  // namespace detail
}  // namespace kz

// Preprocessor loop over the field names (up to 256).
#define KZ_DETAIL_PARENS ()
#define KZ_DETAIL_EXPAND(...) \
    KZ_DETAIL_EXPAND4(KZ_DETAIL_EXPAND4(KZ_DETAIL_EXPAND4(KZ_DETAIL_EXPAND4(__VA_ARGS__))))
#define KZ_DETAIL_EXPAND4(...) \
    KZ_DETAIL_EXPAND3(KZ_DETAIL_EXPAND3(KZ_DETAIL_EXPAND3(KZ_DETAIL_EXPAND3(__VA_ARGS__))))
#define KZ_DETAIL_EXPAND3(...) \
    KZ_DETAIL_EXPAND2(KZ_DETAIL_EXPAND2(KZ_DETAIL_EXPAND2(KZ_DETAIL_EXPAND2(__VA_ARGS__))))
#define KZ_DETAIL_EXPAND2(...) \
    KZ_DETAIL_EXPAND1(KZ_DETAIL_EXPAND1(KZ_DETAIL_EXPAND1(KZ_DETAIL_EXPAND1(__VA_ARGS__))))
#define KZ_DETAIL_EXPAND1(...) __VA_ARGS__
#define KZ_DETAIL_FOR_EACH(macro, T, ...) \
    __VA_OPT__(KZ_DETAIL_EXPAND(KZ_DETAIL_FOR_EACH_HELPER(macro, T, __VA_ARGS__)))
#define KZ_DETAIL_FOR_EACH_HELPER(macro, T, a1, ...) \
    macro(T, a1) __VA_OPT__(KZ_DETAIL_FOR_EACH_AGAIN KZ_DETAIL_PARENS(macro, T, __VA_ARGS__))
#define KZ_DETAIL_FOR_EACH_AGAIN() KZ_DETAIL_FOR_EACH_HELPER

#define KZ_DETAIL_FIELD(T, name) ::kz::detail::fieldOf<&T::name>(#name),
#define KZ_DETAIL_OP(T, name) ::kz::detail::opOf<&T::name>(#name),
#define KZ_DETAIL_STATIC_OP(T, name) ::kz::detail::staticOpOf<&T::name>(#name),
#define KZ_DETAIL_ENUM_VALUE(T, name) T::name,

#define KZ_DETAIL_TYPE(Type, Base, ...)                                      \
    inline ::kz::TypeInfo& kzTypeInfo(const Type*) {                         \
        static ::kz::TypeInfo info = ::kz::detail::makeTypeInfo<Type, Base>( \
            {KZ_DETAIL_FOR_EACH(KZ_DETAIL_FIELD, Type, __VA_ARGS__)});       \
        return info;                                                         \
    }                                                                        \
    inline const bool kzRegistered_##Type =                                  \
        ::kz::TypeRegistry::add(kzTypeInfo(static_cast<const Type*>(nullptr)));

#define KZ_FIELDS_ACCESS(Type) friend ::kz::TypeInfo& kzTypeInfo(const Type*);
#define KZ_FIELDS(Type, ...) KZ_DETAIL_TYPE(Type, void, __VA_ARGS__)
#define KZ_FIELDS_BASE(Type, Base, ...) KZ_DETAIL_TYPE(Type, Base, __VA_ARGS__)
#define KZ_OPS(Type, ...)            \
    inline const bool kzOps_##Type = \
        ::kz::detail::addOps<Type>({KZ_DETAIL_FOR_EACH(KZ_DETAIL_OP, Type, __VA_ARGS__)}, false);
#define KZ_STATIC_OPS(Type, ...)           \
    inline const bool kzStaticOps_##Type = \
        ::kz::detail::addOps<Type>({KZ_DETAIL_FOR_EACH(KZ_DETAIL_STATIC_OP, Type, __VA_ARGS__)}, true);
#define KZ_VALIDATE(Type, validator) \
    inline const bool kzValidate_##Type = ::kz::detail::setValidator<Type, validator>();
#define KZ_ENUM(Type, ...)                                                                       \
    inline const ::kz::EnumInfo& kzEnumInfo(const Type*) {                                       \
        static const ::kz::EnumInfo info = ::kz::detail::makeEnumInfo<Type>(                     \
            #Type, #__VA_ARGS__, {KZ_DETAIL_FOR_EACH(KZ_DETAIL_ENUM_VALUE, Type, __VA_ARGS__)}); \
        return info;                                                                             \
    }
