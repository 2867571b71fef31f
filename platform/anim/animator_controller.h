#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_library.h"
#include "platform/assets/fields.h"
#include "platform/assets/value.h"
#include "platform/core/vector3.h"

namespace kz {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
// "float", "int", "bool" or "trigger", as controller files write them.
const char* parameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // bools and triggers: 0 or 1; ints: whole
};

// One test of a transition: "Speed > 0.1", "walk == 2", "Grounded", "!Grounded", "Jump".
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = 0;  // index into the controller's parameters
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int to = 0;  // index of the destination state
    std::vector<AnimatorCondition> conditions;
    // Fraction of the source state's clip that must have played (1 = its end); below 0 when not needed.
    float exitTime = -1.0f;
};

// A function called on the behaviours of the animator's object when the clip reaches `time`.
struct AnimationEventSpec {
    float time = 0.0f;  // seconds into the clip
    std::string function;
    Value value;  // given to functions that take an int, bool or string
};

// A value of a clip at `time`.
struct AnimationKey {
    float time = 0.0f;  // seconds into the clip
    Vector3 value;      // a local position, local Euler angles in degrees or a local scale
};

// How a track goes from one key to the next: at an even rate, or easing out of
// one key and into the next (a bob that slows at its top and bottom).
enum class KeyInterpolation { Linear, Smooth };

// What a track sets on its object.
enum class TrackChannel { Position, Rotation, Scale };

// The keys of one channel of one object: the animator's own or a child below it.
struct AnimationTrack {
    int target = 0;  // index into the controller's targets; 0 is the animator's own object
    TrackChannel channel = TrackChannel::Position;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<AnimationKey> keys;  // at least one, times strictly increasing

    // The keyed value at `clipTime` seconds into the clip, held before the first key and after the last.
    Vector3 sample(float clipTime) const;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds of the state's clip at speed 1
    bool loop = false;
    float speed = 1.0f;
    int speedParameter = -1;  // a float parameter multiplying the speed, or -1
    std::vector<AnimationEventSpec> events;
    std::vector<AnimatorTransition> transitions;
    // The channels the clip moves; every other one is left as it is.
    std::vector<AnimationTrack> tracks;
};

// A state graph read from assets/animators/<name>.json (see docs/animator-controllers.md).
// Shared and immutable: a controller is a cheap handle, empty for "none".
class AnimatorController {
public:
    struct Data {
        std::string name;
        std::vector<AnimatorParameter> parameters;
        std::vector<AnimatorState> states;
        std::vector<AnimatorTransition> anyState;  // tried before the current state's own
        int defaultState = 0;
        // The objects the clips key, as paths of child names below the animator's object
        // ("Pitch/Camera"); the first is always "", the object itself.
        std::vector<std::string> targets{""};

        // -1 when there is none of that name.
        int findState(std::string_view stateName) const;
        int findParameter(std::string_view parameterName) const;
    };

    AnimatorController() = default;

    // Reads a controller; false with one message per problem ("states.Walk.transitions[0]: ...").
    static bool parse(const Value& json, std::string name, Data& out, std::vector<std::string>& errors);
    // As parse(), from the text of a controller file: text that is not JSON is one message.
    static bool parseText(std::string_view text, std::string name, Data& out,
                          std::vector<std::string>& errors);
    // The controller <assets>/animators/<name>.json, read once and shared; empty with `error` set on failure.
    static AnimatorController get(std::string_view name, std::string& error);
    static AnimatorController fromData(Data data);

    explicit operator bool() const { return data_ != nullptr; }
    const Data* operator->() const { return data_.get(); }
    const Data& operator*() const { return *data_; }
    const std::string& name() const;

    friend bool operator==(const AnimatorController& a, const AnimatorController& b) {
        return a.data_ == b.data_;
    }

private:
    std::shared_ptr<const Data> data_;
};

template <>
struct AssetFormat<AnimatorController> {
    static constexpr std::string_view folder = "animators";
    static constexpr std::string_view kind = "animator controller";
    static bool parse(const Value& json, std::string name, AnimatorController& out,
                      std::vector<std::string>& errors);
};

// Scenes write a controller as its asset name, or null for none.
template <>
struct FieldCodec<AnimatorController> {
    static std::string label() { return "AnimatorController"; }
    static bool load(AnimatorController& f, const Value& v, LoadContext& ctx);
    static Value dump(const AnimatorController& f, DumpContext&) { return f ? Value(f.name()) : Value(); }
    static void copy(AnimatorController& d, const AnimatorController& s, CopyContext&) { d = s; }
};

}  // namespace kz
