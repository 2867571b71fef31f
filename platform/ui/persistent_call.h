#pragma once

#include <string>
#include <type_traits>

#include "platform/assets/fields.h"
#include "platform/assets/type_info.h"
#include "platform/assets/value.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"

namespace kz {

// A call a scene binds to a widget event: an operation of a component, given
// a fixed value, or the event's own value when the operation takes one and
// the scene gives none. In a scene:
//   {"target": "#menu/Slozhnost", "operation": "InputMenu"}
//   {"target": "#panel_switch", "operation": "toggle"}
//   {"target": "#menu", "operation": "QualityChange", "value": 2}
//   {"target": "#player", "operation": "LookInput", "value": [0, 1]}
// A target without "/Type" means the first component of the object that has
// the operation. The operation and its argument are checked when the scene
// loads, like every other field.
struct PersistentCall {
    Ref<Component> target;
    std::string operation;
    Value value;  // Null: no argument, or the event's value

    // Calls the operation, passing `eventValue` when the call gives no value
    // of its own. A target destroyed since is skipped with a warning.
    void invoke(const Value& eventValue) const;
};

namespace detail {
// The argument kind a value of type A is to an operation (None for a type
// no operation can take, like a Vector3).
template <class A>
constexpr OpInfo::Arg argKindOf() {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, bool>)
        return OpInfo::Arg::Bool;
    else if constexpr (std::is_integral_v<T>)
        return OpInfo::Arg::Int;
    else if constexpr (std::is_floating_point_v<T>)
        return OpInfo::Arg::Float;
    else if constexpr (std::is_same_v<T, std::string>)
        return OpInfo::Arg::String;
    else if constexpr (std::is_same_v<T, Vector2>)
        return OpInfo::Arg::Vector2;
    else
        return OpInfo::Arg::None;
}

// What an event of these types passes to the calls that take its value.
template <class... Args>
constexpr OpInfo::Arg eventArgOf() {
    if constexpr (sizeof...(Args) == 1)
        return (argKindOf<Args>(), ...);
    else
        return OpInfo::Arg::None;
}

template <class A>
Value eventValueOf(const A& a) {
    constexpr OpInfo::Arg kind = argKindOf<A>();
    if constexpr (kind == OpInfo::Arg::Bool)
        return Value(static_cast<bool>(a));
    else if constexpr (kind == OpInfo::Arg::Int)
        return Value(static_cast<int64_t>(a));
    else if constexpr (kind == OpInfo::Arg::Float)
        return Value(static_cast<double>(a));
    else if constexpr (kind == OpInfo::Arg::String)
        return Value(a);
    else if constexpr (kind == OpInfo::Arg::Vector2)
        return Value(Value::Array{Value(static_cast<double>(a.x)), Value(static_cast<double>(a.y))});
    else
        return Value();
}

bool loadPersistentCall(PersistentCall& call, const Value& v, OpInfo::Arg eventArg, LoadContext& ctx);
Value dumpPersistentCall(const PersistentCall& call, DumpContext& ctx);
void copyPersistentCall(PersistentCall& dst, const PersistentCall& src, CopyContext& ctx);
}  // namespace detail

}  // namespace kz
