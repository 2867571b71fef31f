/*
 * Reads and writes a set of state flags. Loading takes an integer, one name or a list of names,
 * and changes the field only on success; dumping gives a list.
 */
#include "player/trevik/player_states.h"

namespace kz {

bool FieldCodec<Trevik::PlayerStates>::load(Trevik::PlayerStates& f, const Value& v, LoadContext& ctx) {
    int all = 0;
    // The union of the known flags, 1 | 2 | 4 | 8 | 16 | 32 = 63: 11 loads as Move, Jump and Run,
    // while 64 is refused.
    for (const auto& member : info().values) all |= member.second;
    if (v.isInt()) {
        if (v.asInt() < 0 || (v.asInt() & ~static_cast<int64_t>(all)) != 0) {
            ctx.error("PlayerStates flags " + v.toJson() + " name no known state");
            return false;
        }
        f = static_cast<Trevik::PlayerStates>(v.asInt());
        return true;
    }
    if (v.isString()) {
        int n;
        if (!detail::loadEnum(v, n, info(), ctx)) return false;
        f = static_cast<Trevik::PlayerStates>(n);
        return true;
    }
    if (!v.isArray()) {
        ctx.error("expected a list of PlayerStates names, got " + v.toJson());
        return false;
    }
    // Collected apart from f, so a bad name halfway leaves f as it was. An empty list gives 0, and
    // a repeated name changes nothing.
    int flags = 0;
    for (const Value& item : v.asArray()) {
        int n;
        if (!detail::loadEnum(item, n, info(), ctx)) return false;
        flags |= n;
    }
    f = static_cast<Trevik::PlayerStates>(flags);
    return true;
}

Value FieldCodec<Trevik::PlayerStates>::dump(const Trevik::PlayerStates& f, DumpContext&) {
    Value::Array names;
    for (const auto& [name, value] : info().values)
        if ((static_cast<int>(f) & value) != 0) names.emplace_back(name);
    return Value(std::move(names));
}

}  // namespace kz
