/*
 * Translates between the script language and the engine. Script values become engine values for
 * the fields and operations that take them, dumped values are checked against what a script
 * expects, and a verb name is turned into the function that runs it. Comparisons go by the kind of
 * the script's value, and numbers match within one shared tolerance.
 */
#include "platform/sim/sim_verbs.h"

#include <cmath>

#include "platform/sim/sim_script.h"

namespace kz {

Value simToValue(const SimValue& v) {
    switch (v.kind) {
        case SimValueKind::Int:
            return Value(v.asInt());
        case SimValueKind::Float:
            return Value(v.asNumber());
        case SimValueKind::Bool:
            return Value(v.asBool());
        case SimValueKind::List: {
            Value::Array items;
            for (const SimValue& item : v.asList()) items.push_back(simToValue(item));
            return Value(std::move(items));
        }
        case SimValueKind::Word:
            // The only bare word a value may be.
            return Value();
        default:
            return Value(v.asString());
    }
}

// The wanted kind picks the test, so a wanted whole number also matches a fractional one within
// the tolerance, while the text "3" never matches the number 3.
bool simSameValue(const Value& have, const SimValue& want) {
    switch (want.kind) {
        case SimValueKind::Int:
        case SimValueKind::Float:
            return have.isNumber() && std::abs(have.asNumber() - want.asNumber()) <= kSimTolerance;
        case SimValueKind::Bool:
            return have.isBool() && have.asBool() == want.asBool();
        case SimValueKind::List: {
            const auto& items = want.asList();
            // The sizes must agree before the loop, which indexes both lists by the same `i`.
            if (!have.isArray() || have.asArray().size() != items.size()) return false;
            for (size_t i = 0; i < items.size(); ++i)
                if (!simSameValue(have.asArray()[i], items[i])) return false;
            return true;
        }
        case SimValueKind::Word:
            return have.isNull();
        default:
            return have.isString() && have.asString() == want.asString();
    }
}

// Within the tolerance counts as equal, so `<` and `>=` (and `>` and `<=`) are opposites.
bool simNumberHolds(double have, std::span<const SimValue> rest) {
    if (rest.size() < 2) return !rest.empty() && std::abs(have - rest[0].asNumber()) <= kSimTolerance;
    const std::string& op = rest[0].asString();
    const double want = rest[1].asNumber();
    // With 5 wanted, 4.99995 is not `<` (the limit is 4.9999) but is `>=`.
    if (op == "<") return have < want - kSimTolerance;
    if (op == "<=") return have <= want + kSimTolerance;
    if (op == ">") return have > want + kSimTolerance;
    return have >= want - kSimTolerance;
}

const SimVerbHandler* findSimVerbHandler(std::string_view verb) {
    // The first match wins, so a verb present in two tables runs from the earlier one.
    for (auto table : {inputVerbHandlers(), serviceVerbHandlers(), aimVerbHandlers()})
        for (const SimVerbHandler& h : table)
            if (h.verb == verb) return &h;
    return nullptr;
}

}  // namespace kz
