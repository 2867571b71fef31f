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

// Where a clip has its object (or how it turns it) at `time`; between keys the value is blended linearly.
struct AnimationKey {
    float time = 0.0f;  // seconds into the clip
    Vector3 value;      // a local position, or local Euler angles in degrees
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds of the state's clip at speed 1
    bool loop = false;
    float speed = 1.0f;
    int speedParameter = -1;  // a float parameter multiplying the speed, or -1
    std::vector<AnimationEventSpec> events;
    std::vector<AnimatorTransition> transitions;
    // In time order; empty when the clip leaves its object where it is, or as it is turned.
    std::vector<AnimationKey> position;
    std::vector<AnimationKey> rotation;

    // The keyed value at `clipTime` seconds into the clip (held before the first key and after the
    // last). `keys` must not be empty.
    static Vector3 sample(const std::vector<AnimationKey>& keys, float clipTime);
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

        // -1 when there is none of that name.
        int findState(std::string_view stateName) const;
        int findParameter(std::string_view parameterName) const;
    };

    AnimatorController() = default;

    // Reads a controller; false with one message per problem ("states.Walk.transitions[0]: ...").
    static bool parse(const Value& json, std::string name, Data& out, std::vector<std::string>& errors);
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
