/*
 * Runs a state machine over animation clips, with all changing data in rt_, which bind() rebuilds
 * whenever the controller differs from the one last bound. Setters write parameters; advance()
 * then takes at most one transition, moves the state time, poses the keyed transforms and fires
 * the events passed on the way. Event handlers may call back into the animator, so entering a
 * state bumps rt_.entries, which tells a running event loop to stop. Without a controller it only
 * remembers a state name, a time and whatever parameters were set.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/assets/type_info.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace kz {

namespace {

using Type = AnimatorParameterType;
using Mode = AnimatorCondition::Mode;

// Triggers read as bools.
bool compatible(Type have, Type want) {
    // SetTrigger therefore works on a Bool parameter and SetBool on a Trigger, while Int and Float
    // do not mix.
    const auto flag = [](Type t) { return t == Type::Bool || t == Type::Trigger; };
    return have == want || (flag(have) && flag(want));
}

// A runaway speed must not spin through thousands of clip loops in one frame.
constexpr int kMaxLoopsPerFrame = 16;

}  // namespace

// Binding is lazy and runs even from const getters, so a controller assigned at any time takes
// effect at the next call. A swap discards the old parameters and enters the new default state;
// with no controller the state stays -1.
Animator::Runtime& Animator::bind() const {
    if (rt_.bound == controller) return rt_;
    rt_.bound = controller;
    rt_.parameters.clear();
    rt_.state = -1;
    rt_.stateName.clear();
    rt_.stateTime = 0.0f;
    if (controller) {
        for (const AnimatorParameter& p : controller->parameters)
            rt_.parameters.push_back({p.name, p.type, p.defaultValue});
        enterState(controller->defaultState);
    }
    // One blank slot per keyed path; pose() does the searching.
    rt_.targets.assign(controller ? controller->targets.size() : 0, Target{});
    rt_.targetsFoundAt = 0;
    return rt_;
}

void Animator::Rebind() {
    // The entry count outlives the reset and grows, so an event loop that is still running notices
    // a Rebind made by its handler.
    const unsigned entries = rt_.entries + 1;
    rt_ = Runtime{};
    rt_.entries = entries;
    bind();
}

// Needs a bound controller and a valid index. The fresh flag lets events at time 0 fire on the
// first advance.
void Animator::enterState(int index) const {
    rt_.state = index;
    rt_.stateName = rt_.bound->states[index].name;
    rt_.stateTime = 0.0f;
    rt_.fresh = true;
    ++rt_.entries;
}

void Animator::Play(const std::string& stateName) {
    play(stateName, false);
}

void Animator::Restart(const std::string& stateName) {
    play(stateName, true);
}

// Without restart, asking for the current state changes nothing, so Play can be called every frame
// without holding the clip at its start. An unknown state name warns and leaves the current state
// running.
void Animator::play(const std::string& stateName, bool restart) {
    Runtime& rt = bind();
    // Names are unique within a controller, so the name tells the state.
    if (!restart && rt.stateName == stateName && (!rt.bound || rt.state >= 0)) return;
    if (!rt.bound) {
        // With no graph to check against, any name is accepted and its time starts from 0.
        rt.stateName = stateName;
        rt.stateTime = 0.0f;
        ++rt.entries;
        return;
    }
    const int index = rt.bound->findState(stateName);
    if (index < 0) {
        warnOnce("Play: the animator on \"" + World::pathOf(gameObject()) + "\" (controller \"" +
                 rt.bound.name() + "\") has no state \"" + stateName + "\"");
        return;
    }
    enterState(index);
}

const std::string& Animator::currentStateName() const {
    return bind().stateName;
}

float Animator::stateTime() const {
    return bind().stateTime;
}

float Animator::normalizedTime() const {
    const Runtime& rt = bind();
    if (!rt.bound || rt.state < 0) return 0.0f;
    // Not wrapped for looping states: 5 seconds into a clip of length 2 gives 2.5.
    return rt.stateTime / rt.bound->states[rt.state].length;
}

bool Animator::hasState(std::string_view stateName) const {
    const Runtime& rt = bind();
    // Without a controller only the name played last counts as a state.
    return rt.bound ? rt.bound->findState(stateName) >= 0 : rt.stateName == stateName;
}

bool Animator::keysChildren() const {
    const Runtime& rt = bind();
    return rt.bound && rt.bound->targets.size() > 1;
}

// Ignores the parameter's type and never warns, unlike indexOf().
bool Animator::hasParameter(std::string_view name) const {
    for (const Parameter& p : bind().parameters)
        if (p.name == name) return true;
    return false;
}

void Animator::warnOnce(const std::string& message) const {
    // insert() reports whether the text is new, so a problem that recurs every frame is logged
    // once per animator.
    if (warned_.insert(message).second) Log::warning("anim", message);
}

// Returns -1 for a missing name or a type that does not fit. A missing name is reported only when
// a controller is bound, as without one the parameters come from the setters.
int Animator::indexOf(std::string_view name, Type type, const char* what) const {
    const Runtime& rt = bind();
    for (size_t i = 0; i < rt.parameters.size(); ++i) {
        const Parameter& p = rt.parameters[i];
        if (p.name != name) continue;
        if (compatible(p.type, type)) return static_cast<int>(i);
        warnOnce(std::string(what) + ": parameter \"" + std::string(name) + "\" of the animator on \"" +
                 World::pathOf(gameObject()) + "\" is a " + parameterTypeName(p.type) + ", not a " +
                 parameterTypeName(type));
        return -1;
    }
    if (rt.bound)
        warnOnce(std::string(what) + ": the animator on \"" + World::pathOf(gameObject()) +
                 "\" (controller \"" + rt.bound.name() + "\") has no parameter \"" + std::string(name) +
                 "\"");
    return -1;
}

float Animator::get(std::string_view name, Type type, const char* what) const {
    const int i = indexOf(name, type, what);
    // A failed lookup reads as 0, which the getters turn into false, 0 or 0.0.
    return i < 0 ? 0.0f : rt_.parameters[i].value;
}

void Animator::set(std::string_view name, Type type, float value, const char* what) {
    Runtime& rt = bind();
    // Without a controller, the first Set makes the parameter.
    if (!rt.bound && !hasParameter(name)) {
        // The first setter also fixes the type: after SetBool, a SetFloat on the same name is
        // refused with a warning.
        rt.parameters.push_back({std::string(name), type, value});
        return;
    }
    if (const int i = indexOf(name, type, what); i >= 0) rt.parameters[i].value = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    set(name, Type::Bool, value ? 1.0f : 0.0f, "SetBool");
}
// Integers pass through a float, which holds every whole number exactly only up to 16,777,216.
void Animator::SetInteger(std::string_view name, int value) {
    set(name, Type::Int, static_cast<float>(value), "SetInteger");
}
void Animator::SetFloat(std::string_view name, float value) {
    set(name, Type::Float, value, "SetFloat");
}
void Animator::SetTrigger(const std::string& name) {
    set(name, Type::Trigger, 1.0f, "SetTrigger");
}
void Animator::ResetTrigger(const std::string& name) {
    set(name, Type::Trigger, 0.0f, "ResetTrigger");
}

// Reading a trigger does not use it up; only a transition or ResetTrigger clears it.
bool Animator::GetBool(std::string_view name) const {
    return get(name, Type::Bool, "GetBool") != 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(get(name, Type::Int, "GetInteger"));
}
float Animator::GetFloat(std::string_view name) const {
    return get(name, Type::Float, "GetFloat");
}

// Looks the parameter up without a warning and returns it in its own kind; an unknown name gives a
// default Value.
Value Animator::parameterValue(std::string_view name) const {
    for (const Parameter& p : bind().parameters) {
        if (p.name != name) continue;
        switch (p.type) {
            case Type::Float:
                return Value(p.value);
            case Type::Int:
                return Value(static_cast<int>(p.value));
            case Type::Bool:
            case Type::Trigger:
                return Value(p.value != 0.0f);
        }
    }
    return {};
}

void Animator::onEnable() {
    // A hidden and shown again animator starts over, as a freshly made one would.
    if (rebindOnEnable_) Rebind();
    rebindOnEnable_ = false;
    gameObject().world().service<AnimationSystem>().add(*this);
}

void Animator::onDisable() {
    // The reset waits for the next onEnable(), so state and parameters can still be read while the
    // animator is disabled.
    rebindOnEnable_ = true;
    gameObject().world().service<AnimationSystem>().remove(*this);
}

// Every condition must hold, and an empty list counts as holding, so a transition can depend on
// its exit time alone.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const float v = rt_.parameters[c.parameter].value;
        bool holds = false;
        switch (c.mode) {
            case Mode::If:
                holds = v != 0.0f;
                break;
            case Mode::IfNot:
                holds = v == 0.0f;
                break;
            case Mode::Greater:
                holds = v > c.threshold;
                break;
            case Mode::Less:
                holds = v < c.threshold;
                break;
            case Mode::Equals:
                holds = v == c.threshold;
                break;
            case Mode::NotEqual:
                holds = v != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Any-state transitions come before the state's own, and the first match in list order wins. Those
// that lead to the current state are skipped, or a condition that stays true would restart it each
// frame. A negative exit time means no waiting; 0.5 on a clip of length 2 allows the transition
// from 1 second on.
bool Animator::takeTransition() {
    const AnimatorController::Data& graph = *rt_.bound;
    const AnimatorTransition* taken = nullptr;
    for (const AnimatorTransition& t : graph.anyState)
        if (t.to != rt_.state && conditionsHold(t)) {
            taken = &t;
            break;
        }
    if (!taken)
        for (const AnimatorTransition& t : graph.states[rt_.state].transitions)
            if ((t.exitTime < 0.0f || normalizedTime() >= t.exitTime) && conditionsHold(t)) {
                taken = &t;
                break;
            }
    if (!taken) return false;
    // The triggers a transition tests are used up by taking it.
    for (const AnimatorCondition& c : taken->conditions)
        if (rt_.parameters[c.parameter].type == Type::Trigger) rt_.parameters[c.parameter].value = 0.0f;
    enterState(taken->to);
    return true;
}

void Animator::advance(float seconds) {
    bind();
    if (!rt_.bound) {
        rt_.stateTime += seconds * speed;
        return;
    }
    // Holds the graph while events run: one of them may swap the controller.
    const AnimatorController graph = rt_.bound;
    // Judged on the time reached by the previous advance; a newly entered state then receives this
    // frame's whole step.
    takeTransition();
    const AnimatorState& state = graph->states[rt_.state];
    float rate = state.speed * speed;
    // The factors multiply: state speed 2, animator speed 0.5 and a parameter of 3 give a rate of
    // 3. A negative index means no parameter.
    if (state.speedParameter >= 0) rate *= rt_.parameters[state.speedParameter].value;
    const float from = rt_.stateTime;
    const float to = from + seconds * rate;
    const bool fresh = rt_.fresh;
    // Stored before the events run, because a handler may enter another state and a later write
    // would overwrite its time.
    rt_.stateTime = to;
    rt_.fresh = false;
    // With length 2, a time of 5 samples a looping clip at 1 and holds any other clip at its end,
    // 2.
    const float clipTime = state.loop ? std::fmod(to, state.length) : std::min(to, state.length);
    pose(state, clipTime);
    // Events fire only when time moves forward, except that a fresh state also fires those at 0
    // while time stands still. The -1 puts time 0 inside the half-open range.
    if (to > from || (fresh && to >= from)) fireEvents(state, fresh ? -1.0f : from, to);
}

// An empty path means the animator's own transform. The result is cached in the slot, including a
// failure, so pose() does not search for a missing child again until the hierarchy changes.
Transform* Animator::findTarget(size_t index) {
    Target& target = rt_.targets[index];
    const std::string& path = rt_.bound->targets[index];
    Transform* found = path.empty() ? &transform() : transform().find(path);
    // Warned about when it goes missing, not every time the hierarchy changes while it is.
    if (!found && target.found != Target::Found::No)
        warnOnce("the animator on \"" + World::pathOf(gameObject()) + "\" (controller \"" + rt_.bound.name() +
                 "\") keys \"" + path + "\", which is not a child of it: its keys are skipped");
    target.transform = found;
    target.found = found ? Target::Found::Yes : Target::Found::No;
    return found;
}

void Animator::pose(const AnimatorState& state, float clipTime) {
    if (state.tracks.empty()) return;
    // Paths are searched again only after the hierarchy version has moved, not on every frame.
    if (const uint64_t version = gameObject().world().hierarchyVersion(); version != rt_.targetsFoundAt) {
        rt_.targetsFoundAt = version;
        for (size_t i = 0; i < rt_.targets.size(); ++i) findTarget(i);
    }
    for (const AnimationTrack& track : state.tracks) {
        const Target& target = rt_.targets[track.target];
        Transform* t = target.transform.get();
        // Destroyed since it was found: a child of the same name may have taken its place.
        if (!t && target.found == Target::Found::Yes) t = findTarget(track.target);
        if (!t) continue;
        const Vector3 value = track.sample(clipTime);
        switch (track.channel) {
            case TrackChannel::Position:
                t->setLocalPosition(value);
                break;
            case TrackChannel::Rotation:
                // Rotation keys are sampled as Euler angles and converted afterwards.
                t->setLocalRotation(Quaternion::Euler(value));
                break;
            case TrackChannel::Scale:
                t->setLocalScale(value);
                break;
        }
    }
}

void Animator::fireEvents(const AnimatorState& state, float from, float to) {
    if (state.events.empty()) return;
    // A handler may enter a state, after which the remaining events no longer apply. Comparing the
    // entry count rather than the state index also catches a restart of the same state.
    const unsigned entries = rt_.entries;
    const float length = state.length;
    // Events fire at times in (from, to]; a fresh state starts below 0 so that events at 0 fire.
    if (!state.loop) {
        // The clip had already ended before this step. With length 1, a step from 0.9 to 1.3 fires
        // events up to 1, and the next step stops here.
        if (from >= length) return;
        const float end = std::min(to, length);
        for (const AnimationEventSpec& e : state.events)
            if (e.time > from && e.time <= end) {
                callEvent(state, e);
                if (rt_.entries != entries) return;
            }
        return;
    }
    // Walks each loop the step touches. With length 1, a step from 0.8 to 2.1 covers loops 0 to 2:
    // an event at 0.5 fires once, at 1.5, and one at 0.9 fires twice, at 0.9 and 1.9. The max
    // turns the -1 of a fresh state into loop 0.
    const int firstLoop = std::max(0, static_cast<int>(std::floor(from / length)));
    // Both ends are included, so at most 17 loops are walked; events in later ones are dropped.
    const int lastLoop = std::min(firstLoop + kMaxLoopsPerFrame, static_cast<int>(std::floor(to / length)));
    for (int loop = firstLoop; loop <= lastLoop; ++loop)
        for (const AnimationEventSpec& e : state.events) {
            const float at = loop * length + e.time;
            if (at > from && at <= to) {
                callEvent(state, e);
                if (rt_.entries != entries) return;
            }
        }
}

void Animator::callEvent(const AnimatorState& state, const AnimationEventSpec& event) {
    if (!sendEvent(event.function, event.value))
        warnOnce("animation event \"" + event.function + "\" of state \"" + state.name +
                 "\" has no receiver on \"" + World::pathOf(gameObject()) + "\"");
}

// Calls the named op on every component that has it, in component order, and returns whether there
// was one. Components without type information are passed over.
bool Animator::sendEvent(const std::string& function, const Value& value) {
    GameObject& go = gameObject();
    bool received = false;
    // By index: a receiver may add components.
    for (size_t i = 0; i < go.components().size(); ++i) {
        Component* c = go.components()[i].get();
        const TypeInfo* info = TypeRegistry::of(*c);
        if (!info) continue;
        void* owner = info->fromComponent(c);
        const OpInfo* op = info->findOp(function, owner);
        if (!op) continue;
        received = true;
        Value arg;
        switch (op->arg) {
            case OpInfo::Arg::None:
                break;
            // Float receivers get the weight of the clip; one state plays at a time, so it is whole.
            case OpInfo::Arg::Float:
                arg = Value(1.0);
                break;
            // An event's value passes when the receiver takes its kind, else the kind's zero.
            case OpInfo::Arg::Int:
                arg = Value(0);
                if (value.isInt()) arg = value;
                break;
            case OpInfo::Arg::Bool:
                arg = Value(false);
                if (value.isBool()) arg = value;
                break;
            case OpInfo::Arg::String:
                arg = Value("");
                if (value.isString()) arg = value;
                break;
            case OpInfo::Arg::Vector2:
                arg = Value(Value::Array{Value(0.0), Value(0.0)});
                // Here the op itself judges whether the value fits; otherwise it receives (0, 0).
                if (op->accepts(value)) arg = value;
                break;
        }
        op->invoke(owner, arg);
    }
    return received;
}

}  // namespace kz
