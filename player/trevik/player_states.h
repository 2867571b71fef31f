#pragma once

#include <cstdint>
#include <string>

#include "platform/assets/fields.h"

namespace Trevik {

// Which states a player has, as flags. Only Move, Jump and Run have states;
// the others are accepted and ignored.
enum class PlayerStates : int32_t {
    Move = 1,
    Jump = 2,
    Sit = 4,
    Run = 8,
    Ladder = 16,
    Lean = 32,
};
KZ_ENUM(PlayerStates, Move, Jump, Sit, Run, Ladder, Lean)

constexpr bool HasState(PlayerStates states, PlayerStates flag) {
    return (static_cast<int32_t>(states) & static_cast<int32_t>(flag)) != 0;
}

}  // namespace Trevik

namespace kz {

// A set of flags is written as a list of names (["Move", "Jump", "Run"]); one
// name alone or the combined integer read too.
template <>
struct FieldCodec<Trevik::PlayerStates> {
    static const EnumInfo& info() { return kzEnumInfo(static_cast<const Trevik::PlayerStates*>(nullptr)); }
    static std::string label() { return "PlayerStates flags"; }
    static bool load(Trevik::PlayerStates& f, const Value& v, LoadContext& ctx);
    static Value dump(const Trevik::PlayerStates& f, DumpContext& ctx);
    static void copy(Trevik::PlayerStates& d, const Trevik::PlayerStates& s, CopyContext&) { d = s; }
};

}  // namespace kz
