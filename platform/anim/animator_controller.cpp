/*
 * Turns the JSON of an animation state graph into parameters, states, keyed tracks, events and
 * transitions, and samples those tracks at a clip time. Parameters are read first because
 * conditions and speed parameters turn names into indexes at once; states and the any-state
 * transitions follow, and destinations are resolved last, when each state has its index. Mistakes
 * are gathered in one list, each with its path in the JSON, so a single parse can report many of
 * them, and it succeeds only if it added none. A good result is then wrapped in shared, constant
 * data that controllers refer to.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <sstream>


namespace kz {

namespace {

using Mode = AnimatorCondition::Mode;
using Type = AnimatorParameterType;

// Appends to the caller's list and keeps only a reference to it, so the list must outlive this
// object.
class Errors {
public:
    explicit Errors(std::vector<std::string>& out) : out_(out) {}
    // An empty `where` stands for the document as a whole, and the message then goes out without a
    // path before it.
    void add(const std::string& where, const std::string& message) {
        out_.push_back(where.empty() ? message : where + ": " + message);
    }

private:
    std::vector<std::string>& out_;
};

bool isIdentifier(std::string_view s) {
    // The casts matter: isdigit and isalnum are undefined for negative values, which a plain char
    // of non-ASCII text can have. "_2" passes, "2x" does not.
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s.front()))) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Reports strange keys but does not stop the parse. Without it a misspelt optional key, say "lop"
// for "loop", would silently leave the default in force. Callers check that the value is an object
// first.
void checkKeys(const Value& object, std::initializer_list<std::string_view> known, const std::string& where,
               Errors& errors) {
    for (const auto& [key, value] : object.members())
        if (std::find(known.begin(), known.end(), key) == known.end())
            errors.add(where.empty() ? key : where + "." + key, "unknown key");
}

bool parseType(std::string_view s, Type& out) {
    // Compares with parameterTypeName, so the words accepted here and those in messages cannot
    // drift apart. `out` is left alone when nothing matches.
    for (Type t : {Type::Float, Type::Int, Type::Bool, Type::Trigger})
        if (s == parameterTypeName(t)) return out = t, true;
    return false;
}

void parseParameters(const Value* json, AnimatorController::Data& out, Errors& errors) {
    if (!json) return;
    if (!json->isObject())
        return errors.add("parameters", "expected {\"Name\": \"float|int|bool|trigger\", ...}");
    // Each entry is either short, "Speed": "float", or long, "Speed": {"type": "float", "default":
    // 1}. A badly formed name is reported but the parameter is still added, so that conditions
    // using it are not reported as well.
    for (const auto& [name, spec] : json->members()) {
        const std::string where = "parameters." + name;
        if (!isIdentifier(name)) errors.add(where, "not a parameter name (letters, digits and _)");
        AnimatorParameter p{name, Type::Float, 0.0f};
        const Value* type = spec.isObject() ? spec.find("type") : &spec;
        // Without a type the parameter is dropped, so a condition that names it is reported too,
        // as naming no parameter.
        if (!type || !type->isString() || !parseType(type->asString(), p.type)) {
            errors.add(where, "expected a type \"float\", \"int\", \"bool\" or \"trigger\"");
            continue;
        }
        if (spec.isObject()) {
            checkKeys(spec, {"type", "default"}, where, errors);
            if (const Value* d = spec.find("default")) {
                // An int takes whole numbers only, a float any number, and a trigger no default at
                // all, since it starts unset. Bools are stored as 1 or 0 because every parameter
                // is held as a float. A refused default leaves 0.
                const bool ok = p.type == Type::Float  ? d->isNumber()
                                : p.type == Type::Int  ? d->isInt()
                                : p.type == Type::Bool ? d->isBool()
                                                       : false;
                if (!ok)
                    errors.add(where + ".default",
                               std::string("not a default for a ") + parameterTypeName(p.type));
                else
                    p.defaultValue =
                        d->isBool() ? (d->asBool() ? 1.0f : 0.0f) : static_cast<float>(d->asNumber());
            }
        }
        out.parameters.push_back(std::move(p));
    }
}

// Resolves the parameter to its index, so parameters must be read before any condition. On failure
// `out` may be partly filled, and the caller drops it.
bool parseCondition(std::string_view text, const AnimatorController::Data& data, AnimatorCondition& out,
                    std::string& error) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    // Words are split at white space only, so the operator needs spaces around it: "Speed > 0.1"
    // gives three words, while "Speed>0.1" is one word and is looked up as a parameter name.
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() != 1 && words.size() != 3) {
        error = "expected \"Name\", \"!Name\" or \"Name op value\"";
        return false;
    }
    std::string name = words[0];
    // The "!" counts only in the one-word form and only with a name after it; a lone "!" is looked
    // up as it stands.
    const bool negated = words.size() == 1 && name.size() > 1 && name[0] == '!';
    if (negated) name.erase(0, 1);
    out.parameter = data.findParameter(name);
    if (out.parameter < 0) {
        error = "no parameter \"" + name + "\"";
        return false;
    }
    const Type type = data.parameters[out.parameter].type;
    if (words.size() == 1) {
        if (type == Type::Float || type == Type::Int) {
            error = std::string("a ") + parameterTypeName(type) + " parameter needs a comparison";
            return false;
        }
        // "!Name" is left to bools. A trigger is an event waiting to be used up by a transition,
        // so only its being set can be tested.
        if (negated && type == Type::Trigger) {
            error = "a trigger can only be tested as set";
            return false;
        }
        out.mode = negated ? Mode::IfNot : Mode::If;
        return true;
    }
    static const std::map<std::string, Mode, std::less<>> kOps = {
        {">", Mode::Greater}, {"<", Mode::Less}, {"==", Mode::Equals}, {"!=", Mode::NotEqual}};
    auto op = kOps.find(words[1]);
    if (op == kOps.end()) {
        error = "unknown comparison \"" + words[1] + "\" (>, <, ==, !=)";
        return false;
    }
    if (type == Type::Bool || type == Type::Trigger) {
        error = std::string("a ") + parameterTypeName(type) + " is tested as \"" + name + "\" or \"!" + name +
                "\"";
        return false;
    }
    // Floats are never exactly equal after arithmetic, so only ints compare for equality.
    if (type == Type::Float && (op->second == Mode::Equals || op->second == Mode::NotEqual)) {
        error = "a float parameter compares with > or < only";
        return false;
    }
    Value number;
    std::string parseError;
    // The number is read as JSON, so it follows the same rules as numbers elsewhere in the
    // document. A word such as true parses but is refused as no number, and 1.5 is refused for an
    // int.
    if (!Value::parseJson(words[2], number, parseError) || !number.isNumber() ||
        (type == Type::Int && !number.isInt())) {
        error = "\"" + words[2] + "\" is not " + (type == Type::Int ? "a whole number" : "a number");
        return false;
    }
    out.mode = op->second;
    // Int thresholds become floats too, which hold whole numbers exactly up to 16777216.
    out.threshold = static_cast<float>(number.asNumber());
    return true;
}

// A transition's "to", resolved once every state is known (states may be named before they are written).
struct Destination {
    // Points into a state's transitions or the any-state list. Neither list may grow between
    // parsing and resolving, or this pointer would dangle.
    AnimatorTransition* transition;
    std::string state;
    std::string where;
};

// Reads one transition into `out`, which must stay where it is until the destinations are resolved.
void parseTransition(const Value& json, const std::string& where, bool fromAnyState,
                     AnimatorController::Data& data, std::vector<Destination>& destinations,
                     AnimatorTransition& out, Errors& errors) {
    if (!json.isObject()) return errors.add(where, "expected {\"to\": \"State\", \"when\": [...]}");
    checkKeys(json, {"to", "when", "exitTime"}, where, errors);
    const Value* to = json.find("to");
    // With no usable "to" nothing is queued for resolving, and the error recorded here already
    // makes the whole parse fail.
    if (!to || !to->isString())
        errors.add(where + ".to", "expected the name of a state");
    else
        destinations.push_back({&out, to->asString(), where + ".to"});
    if (const Value* when = json.find("when")) {
        if (!when->isArray()) {
            errors.add(where + ".when", "expected a list of conditions");
        } else {
            for (size_t i = 0; i < when->asArray().size(); ++i) {
                const Value& c = when->asArray()[i];
                const std::string at = where + ".when[" + std::to_string(i) + "]";
                AnimatorCondition condition;
                std::string error;
                if (!c.isString())
                    errors.add(at, "expected a condition such as \"Speed > 0.1\"");
                else if (!parseCondition(c.asString(), data, condition, error))
                    errors.add(at, "\"" + c.asString() + "\": " + error);
                else
                    out.conditions.push_back(condition);
            }
        }
    }
    // A negative exit time means there is none, which is why negative input is refused. It is a
    // fraction of the clip being left, and a transition from any state has no single clip to
    // measure against.
    if (const Value* exit = json.find("exitTime")) {
        if (fromAnyState)
            errors.add(where + ".exitTime", "transitions from any state have no exit time");
        else if (!exit->isNumber() || exit->asNumber() < 0.0)
            errors.add(where + ".exitTime", "expected a fraction of the clip, 0 or more");
        else
            out.exitTime = static_cast<float>(exit->asNumber());
    }
    // Looking for the "when" key itself keeps a transition whose conditions were all refused from
    // being reported a second time. It also means that an empty list, written out, is accepted.
    if (out.conditions.empty() && out.exitTime < 0.0f && !json.find("when"))
        errors.add(where, "a transition needs conditions, an exit time or both");
}

// Checks times against the state's length, so the length must be read before. Events keep their
// written order and, unlike keys, need not rise in time.
void parseEvents(const Value& json, const std::string& where, AnimatorState& state, Errors& errors) {
    if (!json.isArray()) return errors.add(where, "expected a list of {\"time\": s, \"call\": \"Function\"}");
    for (size_t i = 0; i < json.asArray().size(); ++i) {
        const Value& e = json.asArray()[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!e.isObject()) {
            errors.add(at, "expected {\"time\": s, \"call\": \"Function\"}");
            continue;
        }
        checkKeys(e, {"time", "call", "value"}, at, errors);
        AnimationEventSpec spec;
        const Value* time = e.find("time");
        const Value* call = e.find("call");
        // The time is compared as a float because the length is one. With a length of 0.7, stored
        // as about 0.69999999, an event at 0.7 would otherwise seem to lie past the end.
        if (!time || !time->isNumber() || time->asNumber() < 0.0 ||
            static_cast<float>(time->asNumber()) > state.length)
            errors.add(at + ".time",
                       "expected seconds within the clip (0 to " + Value(state.length).toJson() + ")");
        else
            spec.time = static_cast<float>(time->asNumber());
        // Only the form of the name is checked. Whether a behaviour has such an operation depends
        // on the object that plays the clip.
        if (!call || !call->isString() || !isIdentifier(call->asString()))
            errors.add(at + ".call", "expected the name of an operation");
        else
            spec.function = call->asString();
        if (const Value* v = e.find("value")) {
            if (v->isArray() || v->isObject() || v->isNull())
                errors.add(at + ".value", "expected an int, float, bool or string");
            else
                spec.value = *v;
        }
        state.events.push_back(std::move(spec));
    }
}

// Writes `out` only after all three numbers have passed, so a failure leaves it unchanged.
bool parseVector3(const Value& json, Vector3& out) {
    if (!json.isArray() || json.asArray().size() != 3) return false;
    float xyz[3];
    for (size_t i = 0; i < 3; ++i) {
        if (!json.asArray()[i].isNumber()) return false;
        xyz[i] = static_cast<float>(json.asArray()[i].asNumber());
    }
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

// What each channel's values are, for messages.
const char* channelMeaning(TrackChannel channel) {
    switch (channel) {
        case TrackChannel::Position:
            return "a local position";
        case TrackChannel::Rotation:
            return "local Euler angles in degrees";
        case TrackChannel::Scale:
            return "a local scale";
    }
    return "?";
}

// Ties a JSON key to its channel. A new channel also needs its key in the checkKeys lists of
// parseState and parseChildren, or it would be reported as unknown.
struct ChannelKey {
    const char* key;
    TrackChannel channel;
};
constexpr ChannelKey kChannels[] = {{"position", TrackChannel::Position},
                                    {"rotation", TrackChannel::Rotation},
                                    {"scale", TrackChannel::Scale}};

// Upholds what AnimationTrack::sample relies on: at least one key, and times that strictly rise
// within the clip. With a length of 1, keys at 0, 0.5 and 0.5 fail at the third.
void parseKeys(const Value& json, const std::string& where, float length, AnimationTrack& track,
               Errors& errors) {
    if (!json.isArray() || json.asArray().empty())
        return errors.add(where, "expected a list of {\"time\": s, \"value\": [x, y, z]}, at least one");
    for (size_t i = 0; i < json.asArray().size(); ++i) {
        const Value& k = json.asArray()[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!k.isObject()) {
            errors.add(at, "expected {\"time\": s, \"value\": [x, y, z]}");
            continue;
        }
        checkKeys(k, {"time", "value"}, at, errors);
        AnimationKey key;
        const Value* time = k.find("time");
        const Value* value = k.find("value");
        // Asks whether a key has been stored, not whether `i` is 0: if entry 0 was skipped as no
        // object, entry 1 is held to the first key's rule.
        const bool first = track.keys.empty();
        const float after = first ? 0.0f : track.keys.back().time;
        // As floats, as the clip's length is: a last key written at the length must not fall past it.
        const bool timed = time && time->isNumber();
        const float seconds = timed ? static_cast<float>(time->asNumber()) : 0.0f;
        // Two keys at one time would leave the value between them undefined.
        if (!timed || seconds > length || (first ? seconds < 0.0f : !(seconds > after)))
            errors.add(at + ".time",
                       first ? "expected seconds within the clip (0 to " + Value(length).toJson() + ")"
                             : "expected seconds after the key before it (above " + Value(after).toJson() +
                                   ", up to " + Value(length).toJson() + ")");
        else
            key.time = seconds;
        if (!value || !parseVector3(*value, key.value))
            errors.add(at + ".value",
                       std::string("expected ") + channelMeaning(track.channel) + " [x, y, z]");
        // A faulty key is stored as well, so later keys are still checked against a predecessor;
        // the track is not used, as the parse has failed.
        track.keys.push_back(key);
    }
}

void parseInterpolation(const Value* json, const std::string& where, KeyInterpolation& out, Errors& errors) {
    // Leaving `out` alone when the key is absent is what lets a child inherit its state's
    // interpolation.
    if (!json) return;
    if (json->isString() && json->asString() == "linear")
        out = KeyInterpolation::Linear;
    else if (json->isString() && json->asString() == "smooth")
        out = KeyInterpolation::Smooth;
    else
        errors.add(where, "expected \"linear\" or \"smooth\"");
}

// The "position", "rotation" and "scale" keys of one object, as tracks of the state.
void parseChannels(const Value& json, const std::string& where, int target, KeyInterpolation interpolation,
                   AnimatorState& state, Errors& errors) {
    // Tracks come out in the table's order, whatever the order in the JSON.
    for (const ChannelKey& c : kChannels)
        if (const Value* keys = json.find(c.key)) {
            AnimationTrack track{target, c.channel, interpolation, {}};
            parseKeys(*keys, where + "." + c.key, state.length, track, errors);
            state.tracks.push_back(std::move(track));
        }
}

// "Head", "Pitch/Camera": names joined by single slashes.
bool isChildPath(std::string_view path) {
    return !path.empty() && path.front() != '/' && path.back() != '/' &&
           path.find("//") == std::string_view::npos;
}

// Finds the path or appends it, so states that key the same child share one index: "Head" in two
// states is one target. Entries are never moved or removed here, so indexes already stored in
// tracks stay valid.
int targetIndex(AnimatorController::Data& data, const std::string& path) {
    auto it = std::find(data.targets.begin(), data.targets.end(), path);
    if (it != data.targets.end()) return static_cast<int>(it - data.targets.begin());
    data.targets.push_back(path);
    return static_cast<int>(data.targets.size() - 1);
}

void parseChildren(const Value& json, const std::string& where, KeyInterpolation interpolation,
                   AnimatorController::Data& data, AnimatorState& state, Errors& errors) {
    if (!json.isObject()) return errors.add(where, "expected {\"Child/Path\": {\"position\": [...]}, ...}");
    for (const auto& [path, spec] : json.members()) {
        const std::string at = where + "." + path;
        if (!isChildPath(path)) {
            errors.add(at, "expected a path of child names such as \"Pitch/Camera\"");
            continue;
        }
        if (!spec.isObject()) {
            errors.add(at, "expected {\"position\": [...], \"rotation\": [...], \"scale\": [...]}");
            continue;
        }
        checkKeys(spec, {"position", "rotation", "scale", "interpolation"}, at, errors);
        // Starts from the state's interpolation, so a child's own setting overrides it for that
        // child's channels alone.
        KeyInterpolation own = interpolation;
        parseInterpolation(spec.find("interpolation"), at + ".interpolation", own, errors);
        parseChannels(spec, at, targetIndex(data, path), own, state, errors);
    }
}

void parseState(const std::string& name, const Value& json, AnimatorController::Data& data,
                AnimatorState& state, std::vector<Destination>& destinations, Errors& errors) {
    const std::string where = "states." + name;
    // The name is set before anything can fail, so transitions to a malformed state still resolve
    // and do not add errors of their own.
    state.name = name;
    if (!json.isObject()) return errors.add(where, "expected an object");
    checkKeys(json,
              {"length", "loop", "speed", "speedParameter", "events", "position", "rotation", "scale",
               "interpolation", "children", "transitions"},
              where, errors);
    // Must come before events and keys, which are checked against it. A refused length leaves the
    // default, and they are then checked against that.
    if (const Value* length = json.find("length")) {
        if (!length->isNumber() || !(length->asNumber() > 0.0))
            errors.add(where + ".length", "expected the clip's seconds, above 0");
        else
            state.length = static_cast<float>(length->asNumber());
    }
    if (const Value* loop = json.find("loop")) {
        if (!loop->isBool())
            errors.add(where + ".loop", "expected true or false");
        else
            state.loop = loop->asBool();
    }
    if (const Value* speed = json.find("speed")) {
        if (!speed->isNumber())
            errors.add(where + ".speed", "expected a number");
        else
            state.speed = static_cast<float>(speed->asNumber());
    }
    if (const Value* p = json.find("speedParameter")) {
        state.speedParameter = p->isString() ? data.findParameter(p->asString()) : -1;
        // The order of the two tests matters: an index of -1 must not reach the parameter list.
        if (state.speedParameter < 0 || data.parameters[state.speedParameter].type != Type::Float)
            errors.add(where + ".speedParameter", "expected the name of a float parameter");
    }
    if (const Value* events = json.find("events")) parseEvents(*events, where + ".events", state, errors);
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    parseInterpolation(json.find("interpolation"), where + ".interpolation", interpolation, errors);
    // Target 0 is the object itself. The target list must therefore hold an entry for it before
    // any child path is added, or the first child would share its index.
    parseChannels(json, where, 0, interpolation, state, errors);
    if (const Value* children = json.find("children"))
        parseChildren(*children, where + ".children", interpolation, data, state, errors);
    if (const Value* list = json.find("transitions")) {
        if (!list->isArray()) return errors.add(where + ".transitions", "expected a list of transitions");
        // Sized once, before parsing, because each parseTransition call may store the address of
        // its element. Adding elements one at a time could move them and leave those addresses
        // dangling.
        state.transitions.resize(list->asArray().size());
        for (size_t i = 0; i < state.transitions.size(); ++i)
            parseTransition(list->asArray()[i], where + ".transitions[" + std::to_string(i) + "]", false,
                            data, destinations, state.transitions[i], errors);
    }
}

// name() returns a reference, so a controller without data needs a string that outlives the call.
const std::string kNoName;

}  // namespace

const char* parameterTypeName(AnimatorParameterType type) {
    // These words are also the file format, since parseType matches against them; changing one
    // changes which documents load.
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Finds the first key later than `clipTime` and blends from the one before it; outside the keys
// the nearest end value holds. The track must have a key. Rotations blend as plain angles, so 350
// to 10 turns back through 180.
Vector3 AnimationTrack::sample(float clipTime) const {
    auto next = std::upper_bound(keys.begin(), keys.end(), clipTime,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    if (next == keys.begin()) return next->value;
    if (next == keys.end()) return keys.back().value;
    const AnimationKey& prev = *(next - 1);
    // Strictly rising times keep the divisor above zero. For x going from 0 at time 0 to 10 at
    // time 2, time 0.5 gives u = 0.25 and x = 2.5; smooth turns u into 0.15625, so x = 1.5625.
    float u = (clipTime - prev.time) / (next->time - prev.time);
    if (interpolation == KeyInterpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
    return Vector3::Lerp(prev.value, next->value, u);
}

// Gives the first match, or -1, which callers must test before using it as an index.
int AnimatorController::Data::findState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::Data::findParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::parse(const Value& json, std::string name, Data& out,
                               std::vector<std::string>& errors) {
    // The caller's list may already hold errors, so success is judged by whether it grew, not by
    // whether it is empty.
    const size_t before = errors.size();
    Errors e(errors);
    // Clears whatever `out` held. After a failure it may be half filled and should be dropped.
    out = Data{};
    out.name = std::move(name);
    if (!json.isObject()) {
        e.add("", "expected an object with \"parameters\" and \"states\"");
        return false;
    }
    checkKeys(json, {"parameters", "default", "states", "any"}, "", e);
    parseParameters(json.find("parameters"), out, e);

    const Value* states = json.find("states");
    if (!states || !states->isObject() || states->members().empty()) {
        e.add("states", "expected {\"State\": {...}, ...} with at least one state");
        return false;
    }
    std::vector<Destination> destinations;
    // Sized up front, so the states stay in place while they are parsed, and state `i` is member
    // `i` of the JSON.
    out.states.resize(states->members().size());
    for (size_t i = 0; i < out.states.size(); ++i) {
        const auto& [stateName, spec] = states->members()[i];
        parseState(stateName, spec, out, out.states[i], destinations, e);
    }
    if (const Value* any = json.find("any")) {
        if (!any->isArray()) {
            e.add("any", "expected a list of transitions");
        } else {
            out.anyState.resize(any->asArray().size());
            for (size_t i = 0; i < out.anyState.size(); ++i)
                parseTransition(any->asArray()[i], "any[" + std::to_string(i) + "]", true, out, destinations,
                                out.anyState[i], e);
        }
    }

    // Runs after all states are named, so a state may lead to one written below it. An unknown
    // name falls back to index 0, which exists because an empty "states" was refused above.
    for (const Destination& d : destinations) {
        d.transition->to = out.findState(d.state);
        if (d.transition->to < 0) {
            e.add(d.where, "no state \"" + d.state + "\"");
            d.transition->to = 0;
        }
    }
    if (const Value* d = json.find("default")) {
        out.defaultState = d->isString() ? out.findState(d->asString()) : -1;
        if (out.defaultState < 0) {
            e.add("default", "expected the name of a state");
            out.defaultState = 0;
        }
    }
    return errors.size() == before;
}

// A syntax error gives a single message without a path and leaves `out` untouched, as parse is not
// reached.
bool AnimatorController::parseText(std::string_view text, std::string name, Data& out,
                                   std::vector<std::string>& errors) {
    Value json;
    std::string error;
    if (!Value::parseJson(text, json, error)) {
        errors.push_back(error);
        return false;
    }
    return parse(json, std::move(name), out, errors);
}

// Copies of the controller share this one constant Data. Nothing is checked here, so data built by
// hand must keep the rules parse enforces, such as valid indexes and at least one key per track.
AnimatorController AnimatorController::fromData(Data data) {
    AnimatorController c;
    c.data_ = std::make_shared<const Data>(std::move(data));
    return c;
}

AnimatorController AnimatorController::get(std::string_view name, std::string& error) {
    return AssetLibrary<AnimatorController>::get(name, error);
}

// Parses into a local Data and assigns `out` only on success, so a failed parse leaves the
// caller's controller as it was.
bool AssetFormat<AnimatorController>::parse(const Value& json, std::string name, AnimatorController& out,
                                            std::vector<std::string>& errors) {
    AnimatorController::Data data;
    if (!AnimatorController::parse(json, std::move(name), data, errors)) return false;
    out = AnimatorController::fromData(std::move(data));
    return true;
}

const std::string& AnimatorController::name() const {
    return data_ ? data_->name : kNoName;
}

bool FieldCodec<AnimatorController>::load(AnimatorController& f, const Value& v, LoadContext& ctx) {
    return loadAssetField(f, v, ctx);
}

}  // namespace kz
