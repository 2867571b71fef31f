/*
 * Converts field values between parsed scene data and C++ memory, and copies reflected structs.
 * The loaders take a Value, write the result through an out parameter, and on bad input add an
 * error to the LoadContext and return false. FieldScope objects keep the context's path in step
 * with the nesting, so an error names the element being read. loadStruct matches keys to a type's
 * fields and calls each field's own load, which can lead back here for vectors, colours or nested
 * structs. References are only parsed to target text here; finding the object is left to the
 * deferred step.
 */
#include "platform/assets/fields.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/closest_name.h"

namespace kz {

// Linear search in declaration order, so when two names share a value the first declared is
// returned. The pointer refers into `values` and is valid only while that vector is unchanged.
// Null tells the enum codec's dump to write the plain number.
const std::string* EnumInfo::nameOf(int value) const {
    for (const auto& [name, v] : values)
        if (v == value) return &name;
    return nullptr;
}

namespace detail {

bool loadNumber(const Value& v, double& out, LoadContext& ctx) {
    if (!v.isNumber()) {
        ctx.error(std::string("expected number, got ") + Value::kindName(v.kind()));
        return false;
    }
    // Assigned before the finite test, so a failed call may leave an infinity in `out`; callers
    // must discard it when the result is false.
    out = v.asNumber();
    if (!std::isfinite(out)) {
        ctx.error("number is not finite");
        return false;
    }
    return true;
}

bool loadFloat(const Value& v, float& out, LoadContext& ctx) {
    double d;
    if (!loadNumber(v, d, ctx)) return false;
    if (!std::isfinite(static_cast<float>(d))) {
        ctx.error("number " + v.toJson() + " is too big for a float");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// Needs a `count` of at most 4, the size of the buffer, and at least `count` entries in `names`.
// In the object form an absent key reads as zero, not as the field's earlier value: {"y": 2} with
// a count of 3 gives 0, 2, 0.
bool loadFloats(const Value& v, float* out, int count, const char* const* names, LoadContext& ctx) {
    float d[4] = {};
    if (v.isArray()) {
        const auto& a = v.asArray();
        if (static_cast<int>(a.size()) != count) {
            ctx.error("expected " + std::to_string(count) + " numbers, got " + std::to_string(a.size()));
            return false;
        }
        for (int i = 0; i < count; ++i) {
            FieldScope scope(ctx, "[" + std::to_string(i) + "]");
            if (!loadFloat(a[static_cast<size_t>(i)], d[i], ctx)) return false;
        }
    } else if (v.isObject()) {
        for (const auto& member : v.members()) {
            const std::string& key = member.first;
            const Value& element = member.second;
            // The search ends at `count`, not at the end of the table, so "w" is refused for a
            // Vector3 although the shared table lists it.
            auto* end = names + count;
            auto* it = std::find_if(names, end, [&](const char* n) { return key == n; });
            FieldScope scope(ctx, "." + key);
            if (it == end) {
                ctx.error("unknown component \"" + key + "\"");
                return false;
            }
            if (!loadFloat(element, d[it - names], ctx)) return false;
        }
    } else {
        ctx.error("expected array of " + std::to_string(count) + " numbers, got " +
                  Value::kindName(v.kind()));
        return false;
    }
    // Copied only once every element has loaded, so a failure leaves `out` as it was.
    std::copy(d, d + count, out);
    return true;
}

Value dumpFloats(const float* in, int count) {
    Value::Array a;
    for (int i = 0; i < count; ++i) a.emplace_back(static_cast<double>(in[i]));
    return Value(std::move(a));
}

namespace {
// Reports nothing itself and leaves `out` untouched on failure; the callers word the error.
bool parseHexColor(const std::string& s, Color32& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned parts[4] = {0, 0, 0, 255};
    // `i` steps over digit pairs and `k` skips the '#'. For "#ff8000" the pairs give 255, 128 and
    // 0, and the loop stops at i = 6, leaving alpha at its preset 255. Nine characters allow a
    // fourth pass that replaces it.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        unsigned byte = 0;
        for (size_t k = 1; k <= 2; ++k) {
            char c = s[i + k];
            int digit = (c >= '0' && c <= '9')   ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
            if (digit < 0) return false;
            byte = byte * 16 + static_cast<unsigned>(digit);
        }
        parts[i / 2] = byte;
    }
    out = Color32{static_cast<uint8_t>(parts[0]), static_cast<uint8_t>(parts[1]),
                  static_cast<uint8_t>(parts[2]), static_cast<uint8_t>(parts[3])};
    return true;
}

bool loadColorComponents(const Value& v, double* out, double maxValue, LoadContext& ctx) {
    static const char* const names[] = {"r", "g", "b", "a"};
    // Alpha starts at the maximum, so a three-element array is fully opaque on either scale.
    out[3] = maxValue;
    if (v.isArray()) {
        const auto& a = v.asArray();
        if (a.size() != 3 && a.size() != 4) {
            ctx.error("expected 3 or 4 colour components, got " + std::to_string(a.size()));
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            FieldScope scope(ctx, "[" + std::to_string(i) + "]");
            if (!loadNumber(a[i], out[i], ctx)) return false;
        }
    } else if (v.isObject()) {
        for (const auto& member : v.members()) {
            const std::string& key = member.first;
            const Value& element = member.second;
            auto it =
                std::find_if(std::begin(names), std::end(names), [&](const char* n) { return key == n; });
            FieldScope scope(ctx, "." + key);
            if (it == std::end(names)) {
                ctx.error("unknown colour component \"" + key + "\"");
                return false;
            }
            if (!loadNumber(element, out[it - std::begin(names)], ctx)) return false;
        }
    } else {
        ctx.error(std::string("expected colour, got ") + Value::kindName(v.kind()));
        return false;
    }
    // Runs after the element scopes have closed, so the error carries the field's path and quotes
    // the offending value. A NaN would slip through both comparisons, but loadNumber has already
    // refused it.
    for (int i = 0; i < 4; ++i)
        if (out[i] < 0.0 || out[i] > maxValue) {
            ctx.error("colour component " + std::to_string(out[i]) + " is outside 0.." +
                      (maxValue == 1.0 ? std::string("1") : std::string("255")));
            return false;
        }
    return true;
}
}  // namespace

bool loadColor(const Value& v, Color& out, LoadContext& ctx) {
    if (v.isString()) {
        Color32 c;
        if (!parseHexColor(v.asString(), c)) {
            ctx.error("colour \"" + v.asString() + "\" is not #rrggbb or #rrggbbaa");
            return false;
        }
        out = static_cast<Color>(c);
        return true;
    }
    double c[4];
    // Numeric colours are held to 0..1 here, so [255, 0, 0] is an error for a Color while
    // "#ff0000" is accepted.
    if (!loadColorComponents(v, c, 1.0, ctx)) return false;
    out = Color{static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                static_cast<float>(c[3])};
    return true;
}

bool loadEnum(const Value& v, int& out, const EnumInfo& info, LoadContext& ctx) {
    if (v.isString()) {
        for (const auto& [name, value] : info.values)
            if (name == v.asString()) return out = value, true;
    } else if (v.isInt()) {
        // An integer must equal a listed value; a combination of flags with no name of its own is
        // refused.
        for (const auto& [name, value] : info.values)
            if (value == v.asInt()) return out = value, true;
    }
    std::string names;
    for (const auto& [name, value] : info.values) names += (names.empty() ? "" : ", ") + name;
    ctx.error(std::string("expected ") + info.typeName + " (" + names + "), got " + v.toJson());
    return false;
}

// Drops one underscore at most: "speed__" becomes "speed_", and a lone "_" is kept so the name is
// never empty.
std::string fieldName(const char* member) {
    std::string name = member;
    if (name.size() > 1 && name.back() == '_') name.pop_back();
    return name;
}

// Indexes without any check, so the argument must already be known to be an array of at least two
// numbers.
Vector2 vector2Of(const Value& arg) {
    const Value::Array& xy = arg.asArray();
    return {static_cast<float>(xy[0].asNumber()), static_cast<float>(xy[1].asNumber())};
}

// Success with an empty `target` means no reference, which is how null is passed on. A bare "#"
// must therefore fail the length test, or it would be taken for null. "#door/Button" yields
// "door/Button", and "@coin" stays "@coin".
bool parseRefTarget(const Value& v, std::string& target, LoadContext& ctx) {
    target.clear();
    if (v.isNull()) return true;
    const bool local = v.isString() && v.asString().size() >= 2 && v.asString()[0] == '#';
    const bool templateFile = v.isString() && v.asString().size() >= 2 && v.asString()[0] == '@';
    if (!local && !templateFile) {
        ctx.error("expected a reference \"#id\", \"#id/Type\" or a template \"@name\", got " + v.toJson());
        return false;
    }
    // Template names keep their '@' so the loader can tell them apart.
    target = local ? v.asString().substr(1) : v.asString();
    return true;
}

// Fields that the data does not mention keep their current values. A bad or unknown member does
// not stop the loop, so one pass reports the problems of all members.
bool loadStruct(const TypeInfo& info, void* object, const Value& v, LoadContext& ctx) {
    if (!v.isObject()) {
        ctx.error("expected " + info.name + " object, got " + Value::kindName(v.kind()));
        return false;
    }
    bool ok = true;
    for (const auto& member : v.members()) {
        const std::string& key = member.first;
        const Value& element = member.second;
        FieldScope scope(ctx, "." + key);
        void* owner = object;
        const FieldInfo* field = nullptr;
        // The walk does not stop at a match, so the last visited field of that name wins. `owner`
        // must come from the same visit, because load casts it to the class that declares the
        // field. `field` outlives the callback, so forEachField has to pass stored entries, not
        // temporaries.
        info.forEachField(object, [&](const FieldInfo& f, void* o) {
            if (key == f.name) field = &f, owner = o;
        });
        if (!field) {
            ClosestName nearest(key);
            info.forEachField(object, [&](const FieldInfo& f, void*) { nearest.consider(f.name); });
            ctx.error("unknown field of " + info.name + didYouMean(nearest.best()));
            ok = false;
            continue;
        }
        // load stands on the left of && so that it still runs after an earlier failure.
        ok = field->load(owner, element, ctx) && ok;
    }
    return ok;
}

Value dumpStruct(const TypeInfo& info, const void* object, DumpContext& ctx) {
    Value::Members m;
    // The const_cast only satisfies forEachField's signature; dump takes its owner as const.
    info.forEachField(const_cast<void*>(object),
                      [&](const FieldInfo& f, void* owner) { m.emplace_back(f.name, f.dump(owner, ctx)); });
    return Value(std::move(m));
}

void copyStruct(const TypeInfo& info, void* dst, const void* src, CopyContext& ctx) {
    // Walk both objects in step; forEachField adjusts each pointer for base types.
    std::vector<void*> sources;
    // A walk covers one object at a time, so the source owners are collected first and paired by
    // index. This relies on both walks visiting the fields in the same order.
    info.forEachField(const_cast<void*>(src), [&](const FieldInfo&, void* o) { sources.push_back(o); });
    size_t i = 0;
    info.forEachField(dst, [&](const FieldInfo& f, void* o) { f.copy(o, sources[i++], ctx); });
}

}  // namespace detail

bool FieldCodec<Quaternion>::load(Quaternion& f, const Value& v, LoadContext& ctx) {
    static const char* const names[] = {"x", "y", "z", "w"};
    // Only an array of exactly four is a quaternion. Everything else is read as three Euler
    // angles, so an object with a "w" key is an error, and a two-element array is told that 3
    // numbers were expected.
    if (v.isArray() && v.asArray().size() == 4) {
        float q[4];
        if (!detail::loadFloats(v, q, 4, names, ctx)) return false;
        f = Quaternion{q[0], q[1], q[2], q[3]}.normalized();
        return true;
    }
    float e[3];
    if (!detail::loadFloats(v, e, 3, names, ctx)) return false;
    f = Quaternion::Euler(e[0], e[1], e[2]);
    return true;
}

// Writes Euler angles even if the rotation was loaded from four numbers. Passing &e.x relies on x,
// y and z lying next to each other in Vector3.
Value FieldCodec<Quaternion>::dump(const Quaternion& f, DumpContext&) {
    Vector3 e = f.eulerAngles();
    return detail::dumpFloats(&e.x, 3);
}

bool FieldCodec<Color32>::load(Color32& f, const Value& v, LoadContext& ctx) {
    if (v.isString()) {
        if (!detail::parseHexColor(v.asString(), f)) {
            ctx.error("colour \"" + v.asString() + "\" is not #rrggbb or #rrggbbaa");
            return false;
        }
        return true;
    }
    double c[4];
    if (!detail::loadColorComponents(v, c, 255.0, ctx)) return false;
    // Converting an out-of-range double to uint8_t is undefined, so the 0..255 check has to come
    // first. Fractions are cut off, not rounded: 127.9 stores 127.
    f = Color32{static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]),
                static_cast<uint8_t>(c[3])};
    return true;
}

// Alpha is written even when it is 255, and the 0..255 integers are in the form load accepts.
Value FieldCodec<Color32>::dump(const Color32& f, DumpContext&) {
    return Value(Value::Array{Value(int(f.r)), Value(int(f.g)), Value(int(f.b)), Value(int(f.a))});
}

}  // namespace kz
