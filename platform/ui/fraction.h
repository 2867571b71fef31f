#pragma once

#include <string>

#include "platform/assets/fields.h"

namespace kz {

// A scene-set number that must lie in [0, 1] (a fill amount, an alpha). The
// widget behind it clamps what gameplay writes; a scene that writes a value
// outside the range is an error.
struct Fraction {
    float value = 0.0f;
};

template <>
struct FieldCodec<Fraction> {
    static std::string label() { return "number from 0 to 1"; }
    static bool load(Fraction& f, const Value& v, LoadContext& ctx);
    static Value dump(const Fraction& f, DumpContext&) { return Value(f.value); }
    static void copy(Fraction& d, const Fraction& s, CopyContext&) { d = s; }
};

}  // namespace kz
