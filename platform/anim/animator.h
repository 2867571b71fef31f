#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace kz {

// Drives a scene object's animation: named parameters, the current state and
// the controller's state graph. Animators advance after the routines (frame
// step 6) by scaled time: parameters set in update take effect that frame.
//
// Without a controller an animator just records what it is told: Play(state)
// takes any state name and parameters are made by their first Set call, so
// simple figures can be posed by state name alone.
//
// A controller's clips may key the object itself and named children below it
// ("Pitch/Camera"); each frame the current state's keys are written into those
// transforms. Children are looked up when the controller is bound and again
// after the hierarchy changes (a reparent, a child destroyed), never per frame.
class Animator : public Behaviour {
public:
    AnimatorController controller;  // scene-set by asset name
    float speed = 1.0f;             // playback speed of every state

    // Switches to the state at once, from its start; a state already playing
    // plays on, so callers may ask for it every frame. An unknown state of a
    // controller is refused with a warning.
    void Play(const std::string& stateName);
    // As Play, but a state already playing also starts again from its start.
    void Restart(const std::string& stateName);
    // The state now: its name, seconds into it at speed 1, and the fraction of
    // its clip played (1 and more once a clip that does not loop is over).
    const std::string& currentStateName() const;
    float stateTime() const;
    float normalizedTime() const;
    bool hasState(std::string_view stateName) const;
    // Its controller's clips key objects below it ("Pitch/Camera"): it poses
    // them itself, so the renderer does not move them as a character's parts.
    bool keysChildren() const;
    // The controller has a parameter of that name (without a controller: it has been set).
    bool hasParameter(std::string_view name) const;

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    // A trigger stays set until a transition that tests it is taken.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    // A parameter as its type reads (bools and triggers true or false, ints
    // whole, floats), for tools and tests; null when there is none of that name.
    Value parameterValue(std::string_view name) const;
    // Back to the controller's default state and parameter defaults.
    void Rebind();
    // Calls `function` on the behaviours of the object, as an event of a clip
    // does: int, bool and string receivers get `value` (or their zero when it
    // is of another kind), float ones the clip's weight. False when no
    // behaviour of the object has an operation of that name.
    bool sendEvent(const std::string& function, const Value& value);

    void onEnable() override;
    void onDisable() override;

private:
    friend class AnimationSystem;
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        float value;
    };
    // An object the controller's clips key, as last looked up.
    struct Target {
        enum class Found { NotYet, Yes, No };
        Ref<Transform> transform;
        Found found = Found::NotYet;
    };
    // What the animator is doing. Bound to the controller lazily, so that
    // reads and writes work before the animator's first frame.
    struct Runtime {
        AnimatorController bound;
        std::vector<Parameter> parameters;
        std::string stateName;
        int state = -1;  // index into the controller's states, or -1
        float stateTime = 0.0f;
        bool fresh = false;    // no frame has run in the state yet: events at time 0 are still due
        unsigned entries = 0;  // states entered so far; an event that switches state ends the frame's events
        std::vector<Target> targets;  // one per target of the controller
        uint64_t targetsFoundAt = 0;  // the world's hierarchy version when they were looked up
    };

    // Binds to the controller when it has changed since the last call.
    Runtime& bind() const;
    // The parameter's index, or -1 (with a warning) when there is none of that name and type.
    int indexOf(std::string_view name, AnimatorParameterType type, const char* what) const;
    float get(std::string_view name, AnimatorParameterType type, const char* what) const;
    void set(std::string_view name, AnimatorParameterType type, float value, const char* what);
    void enterState(int index) const;
    void play(const std::string& stateName, bool restart);
    bool conditionsHold(const AnimatorTransition& t) const;
    bool takeTransition();
    void fireEvents(const AnimatorState& state, float from, float to);
    void callEvent(const AnimatorState& state, const AnimationEventSpec& event);
    void warnOnce(const std::string& message) const;
    // Looks the target up below the object; warns once when it is not there.
    Transform* findTarget(size_t index);
    // Writes the state's keyed channels at `clipTime` into their objects.
    void pose(const AnimatorState& state, float clipTime);
    // One frame of `seconds` of scaled time.
    void advance(float seconds);

    mutable Runtime rt_;
    mutable std::set<std::string, std::less<>> warned_;
    bool rebindOnEnable_ = false;
};
KZ_FIELDS(Animator, controller, speed)
KZ_OPS(Animator, Play, Restart, SetTrigger, ResetTrigger, Rebind)

}  // namespace kz
