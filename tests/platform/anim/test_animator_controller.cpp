/*
 * Checks controllers as data, before an animator plays them: what parsing accepts, how it words
 * and places its complaints, and how tracks are sampled. Bad JSON goes through a table of cases
 * that look for a message in the collected errors, while good JSON is parsed and its Data read
 * directly, where states and targets are referred to by index. The later tests go through files
 * instead, using the file check, loading by asset name and a scene that names a controller. They
 * read assets/animators and assets/templates by relative path, so they depend on the working
 * directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/controller_check.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace kz {
namespace {

// Returns the errors of a controller that must be refused. The text itself has to be valid JSON,
// since a syntax error would fail the first check and never exercise the controller rules. EXPECT
// is used because gtest's ASSERT macros cannot be used in a function that returns a value.
std::vector<std::string> problemsOf(std::string_view json) {
    Value v;
    std::string error;
    EXPECT_TRUE(Value::parseJson(json, v, error)) << error;
    AnimatorController::Data data;
    std::vector<std::string> errors;
    EXPECT_FALSE(AnimatorController::parse(v, "test", data, errors));
    return errors;
}

// One row of the table: a controller that must be refused, and a piece of text that has to appear
// in its errors. The message may be just a part of the full error.
struct BadController {
    const char* json;
    const char* message;
};
// gtest finds this overload through the namespace of BadController and prints a failing case by
// its message. Without it the struct would be shown as raw bytes.
void PrintTo(const BadController& c, std::ostream* os) {
    *os << c.message;
}

class AnimatorControllerErrors : public testing::TestWithParam<BadController> {};

// The errors are joined before searching, so a row passes when its message appears in one of them.
// Further errors for the same JSON do not fail it.
TEST_P(AnimatorControllerErrors, NameWhatIsWrongAndWhere) {
    std::string all;
    for (const auto& e : problemsOf(GetParam().json)) all += e + "\n";
    EXPECT_NE(all.find(GetParam().message), std::string::npos) << all;
}

// Most messages begin with the path to the faulty value, with list positions counted from 0, as in
// states.A.transitions[0].when[0]. The misspelled keys "lenght" and "postion" are the point of
// their rows: spelled correctly, they would no longer be unknown keys. Key times must strictly
// increase, so 0.5 followed by 0.2 and 0.5 followed by 0.5 are both refused. A state without a
// length is held to 1.0 s, which is where "up to 1.0" comes from.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorControllerErrors,
    testing::Values(
        BadController{R"({"states": {}})",
                      "states: expected {\"State\": {...}, ...} with at least one state"},
        BadController{R"({"parameters": {"Speed": "double"}, "states": {"A": {}}})",
                      "parameters.Speed: expected a type"},
        BadController{R"({"parameters": {"On": {"type": "bool", "default": 2}}, "states": {"A": {}}})",
                      "parameters.On.default: not a default for a bool"},
        BadController{R"({"states": {"A": {"transitions": [{"to": "B", "when": ["x"]}]}}})",
                      "states.A.transitions[0].when[0]: \"x\": no parameter \"x\""},
        BadController{R"({"states": {"A": {"transitions": [{"to": "Nowhere", "exitTime": 1}]}}})",
                      "states.A.transitions[0].to: no state \"Nowhere\""},
        BadController{R"({"parameters": {"Speed": "float"},
                         "states": {"A": {"transitions": [{"to": "A", "when": ["Speed == 1"]}]}}})",
                      "a float parameter compares with > or < only"},
        BadController{R"({"parameters": {"walk": "int"},
                         "states": {"A": {"transitions": [{"to": "A", "when": ["walk == 1.5"]}]}}})",
                      "\"1.5\" is not a whole number"},
        BadController{R"({"parameters": {"On": "bool"},
                         "states": {"A": {"transitions": [{"to": "A", "when": ["On > 0"]}]}}})",
                      "a bool is tested as \"On\" or \"!On\""},
        BadController{R"({"parameters": {"Go": "trigger"},
                         "states": {"A": {"transitions": [{"to": "A", "when": ["!Go"]}]}}})",
                      "a trigger can only be tested as set"},
        BadController{R"({"parameters": {"Speed": "float"},
                         "states": {"A": {"transitions": [{"to": "A", "when": ["Speed"]}]}}})",
                      "a float parameter needs a comparison"},
        BadController{R"({"states": {"A": {"transitions": [{"to": "A"}]}}})",
                      "states.A.transitions[0]: a transition needs conditions, an exit time or both"},
        BadController{R"({"states": {"A": {}}, "any": [{"to": "A", "exitTime": 1}]})",
                      "any[0].exitTime: transitions from any state have no exit time"},
        BadController{R"({"states": {"A": {"length": 1, "events": [{"time": 2, "call": "Step"}]}}})",
                      "states.A.events[0].time: expected seconds within the clip"},
        BadController{R"({"states": {"A": {"events": [{"time": 0, "call": "not a name"}]}}})",
                      "states.A.events[0].call: expected the name of an operation"},
        BadController{
            R"({"states": {"A": {"position": [{"time": 0.5, "value": [0, 0, 1]},
                                                        {"time": 0.2, "value": [0, 0, 2]}]}}})",
            "states.A.position[1].time: expected seconds after the key before it (above 0.5, up to 1.0)"},
        BadController{
            R"({"states": {"A": {"children": {"Pitch/Camera": {"rotation": [
                                                        {"time": 0.5, "value": [0, 0, 1]},
                                                        {"time": 0.5, "value": [0, 0, 2]}]}}}}})",
            "states.A.children.Pitch/Camera.rotation[1].time: expected seconds after the key before it"},
        BadController{
            R"({"states": {"A": {"children": {"Head": {"scale": [{"time": 0, "value": "big"}]}}}}})",
            "states.A.children.Head.scale[0].value: expected a local scale [x, y, z]"},
        BadController{
            R"({"states": {"A": {"children": {"Head": {"position": []}}}}})",
            "states.A.children.Head.position: expected a list of {\"time\": s, \"value\": [x, y, z]}, at "
            "least one"},
        BadController{R"({"states": {"A": {"children": {"Pitch//Camera": {}}}}})",
                      "states.A.children.Pitch//Camera: expected a path of child names"},
        BadController{R"({"states": {"A": {"children": {"/Head": {}}}}})",
                      "states.A.children./Head: expected a path of child names"},
        BadController{R"({"states": {"A": {"children": {"Head": {"postion": []}}}}})",
                      "states.A.children.Head.postion: unknown key"},
        BadController{R"({"states": {"A": {"children": ["Head"]}}})",
                      "states.A.children: expected {\"Child/Path\": {\"position\": [...]}, ...}"},
        BadController{R"({"states": {"A": {"interpolation": "cubic"}}})",
                      "states.A.interpolation: expected \"linear\" or \"smooth\""},
        BadController{R"({"states": {"A": {"children": {"Head": {"interpolation": 1}}}}})",
                      "states.A.children.Head.interpolation: expected \"linear\" or \"smooth\""},
        BadController{R"({"states": {"A": {"length": 1, "position": [{"time": 1.5, "value": [0, 0, 1]}]}}})",
                      "states.A.position[0].time: expected seconds within the clip"},
        BadController{R"({"states": {"A": {"position": [{"time": 0, "value": [0, 1]}]}}})",
                      "states.A.position[0].value: expected a local position [x, y, z]"},
        BadController{R"({"states": {"A": {"position": {"time": 0}}}})",
                      "states.A.position: expected a list of {\"time\": s, \"value\": [x, y, z]}"},
        BadController{R"({"states": {"A": {"speedParameter": "Speed"}}})",
                      "states.A.speedParameter: expected the name of a float parameter"},
        BadController{R"({"states": {"A": {"lenght": 1}}})", "states.A.lenght: unknown key"},
        BadController{R"({"default": "B", "states": {"A": {}}})", "default: expected the name of a state"}));

TEST(AnimatorController, StatesMayBeNamedBeforeTheyAreWrittenAndTheFirstIsTheDefault) {
    Value v;
    std::string error;
    ASSERT_TRUE(Value::parseJson(R"({"parameters": {"go": "trigger"}, "states": {
        "First": {"transitions": [{"to": "Second", "when": ["go"]}]},
        "Second": {"length": 0.5, "loop": true}}})",
                                 v, error));
    AnimatorController::Data data;
    std::vector<std::string> errors;
    // The streamed text is evaluated only when the assertion fails, so errors.front() is not
    // called on the empty list of a successful parse.
    ASSERT_TRUE(AnimatorController::parse(v, "fwd", data, errors)) << errors.front();
    // The JSON has no "default" key, so the first state written, at index 0, is taken.
    EXPECT_EQ(data.defaultState, 0);
    // Transitions hold the index of their target state. "Second" is written after the transition
    // that names it, yet it resolves to 1, so names must be looked up with the full set of states
    // known.
    EXPECT_EQ(data.states[0].transitions[0].to, 1);
    EXPECT_TRUE(data.states[1].loop);
    EXPECT_FLOAT_EQ(data.states[1].length, 0.5f);
}

TEST(AnimatorController, ChildTracksShareOneTargetPerPathAndInheritTheStatesInterpolation) {
    Value v;
    std::string error;
    ASSERT_TRUE(Value::parseJson(R"({"states": {
        "Walk": {"interpolation": "smooth", "position": [{"time": 0, "value": [0, 0, 0]}],
                 "children": {"Pitch/Camera": {"position": [{"time": 0, "value": [0, 1, 0]}],
                                               "rotation": [{"time": 0, "value": [5, 0, 0]}]},
                              "Head": {"interpolation": "linear", "scale": [{"time": 0, "value": [1, 1, 1]}]}}},
        "Run": {"children": {"Pitch/Camera": {"position": [{"time": 0, "value": [0, 2, 0]}]}}}}})",
                                 v, error));
    AnimatorController::Data data;
    std::vector<std::string> errors;
    ASSERT_TRUE(AnimatorController::parse(v, "rig", data, errors)) << errors.front();
    // Target 0 is the empty path, used by the state's own tracks. The child paths follow in the
    // order they first appear, and the second use of Pitch/Camera in Run adds no entry.
    EXPECT_EQ(data.targets, (std::vector<std::string>{"", "Pitch/Camera", "Head"}));
    const std::vector<AnimationTrack>& walk = data.states[0].tracks;
    // Walk gives one track per channel and target, in the order written: its own position, the
    // camera's position and rotation, then the head's scale. The size is asserted because the
    // lines below index into the list.
    ASSERT_EQ(walk.size(), 4u);
    EXPECT_EQ(walk[0].target, 0);
    EXPECT_EQ(walk[1].target, 1);
    EXPECT_EQ(walk[2].channel, TrackChannel::Rotation);
    // Pitch/Camera sets no interpolation of its own, so it takes "smooth" from Walk.
    EXPECT_EQ(walk[1].interpolation, KeyInterpolation::Smooth);
    EXPECT_EQ(walk[3].interpolation, KeyInterpolation::Linear) << "a child's own interpolation wins";
    ASSERT_EQ(data.states[1].tracks.size(), 1u);
    EXPECT_EQ(data.states[1].tracks[0].target, 1) << "the same path in another state is the same target";
    // Neither Run nor its child names an interpolation, so the track falls back to linear. Walk's
    // setting does not carry over to another state.
    EXPECT_EQ(data.states[1].tracks[0].interpolation, KeyInterpolation::Linear);
}

TEST(AnimatorController, SmoothKeysEaseInAndOutAndLinearOnesDoNot) {
    // Target 0, with three keys whose y rises from 0 to 4 in the first second and falls back to 0
    // in the next, so both a rising and a falling segment are sampled.
    AnimationTrack track{0,
                         TrackChannel::Position,
                         KeyInterpolation::Linear,
                         {{0.0f, {0, 0, 0}}, {1.0f, {0, 4, 0}}, {2.0f, {0, 0, 0}}}};
    struct Case {
        float time, linear, smooth;
    };
    // Held before the first key and after the last; smooth is slower near a key and equal half way.
    for (const Case c : {Case{-1.0f, 0, 0}, Case{0.0f, 0, 0}, Case{0.25f, 1, 0.625f}, Case{0.5f, 2, 2},
                         Case{1.0f, 4, 4}, Case{1.75f, 1, 0.625f}, Case{3.0f, 0, 0}}) {
        // One track serves both checks, because sample() goes by the interpolation set at the time
        // of the call.
        track.interpolation = KeyInterpolation::Linear;
        EXPECT_NEAR(track.sample(c.time).y, c.linear, 1e-5f) << "linear at " << c.time;
        track.interpolation = KeyInterpolation::Smooth;
        EXPECT_NEAR(track.sample(c.time).y, c.smooth, 1e-5f) << "smooth at " << c.time;
    }
}

TEST(AnimatorController, TheCheckNamesTheFileAndEveryProblemOfAControllerFile) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "kz_controller_check";
    // A directory left by an earlier run is not an error here, so the test can be repeated.
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "bad_rig.json";
    {
        // The inner block closes the stream, which flushes the text to disk before the check opens
        // the file.
        std::ofstream out(file);
        out << R"({"states": {"Walk": {"length": 1, "children": {"Head": {"position": [
            {"time": 0.5, "value": [0, 0, 0]}, {"time": 0.2, "value": [0, 1, 0]}]}}, "lenght": 2}}})";
    }
    const std::vector<AssetError> errors = checkControllerFile(file);
    // The file has two independent mistakes, a key time that goes backwards and an unknown key,
    // and both must be reported in one pass. The unknown key of the state comes first in the list,
    // although it is written after the children.
    ASSERT_EQ(errors.size(), 2u);
    for (const AssetError& e : errors) EXPECT_EQ(e.file, file.string());
    EXPECT_NE(errors[0].format().find("bad_rig.json: states.Walk.lenght: unknown key"), std::string::npos)
        << errors[0].format();
    EXPECT_NE(errors[1].message.find("states.Walk.children.Head.position[1].time"), std::string::npos)
        << errors[1].message;

    {
        // Opening the stream again truncates the file, so the cut-off text replaces the earlier
        // controller.
        std::ofstream out(file);
        out << "{\"states\": ";
    }
    ASSERT_EQ(checkControllerFile(file).size(), 1u) << "text that is not JSON is one error";
    EXPECT_EQ(checkControllerFile(dir / "missing.json").size(), 1u);
    // Unlike the test below, this goes through the folder without filtering by extension, so
    // whatever is in it must pass the check.
    for (const auto& entry : std::filesystem::directory_iterator("assets/animators"))
        EXPECT_TRUE(checkControllerFile(entry.path()).empty()) << entry.path();
}

TEST(AnimatorController, EveryShippedControllerIsValid) {
    int controllers = 0;
    for (const auto& entry : std::filesystem::directory_iterator("assets/animators")) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        // get() takes the bare asset name, so doll.json is asked for as "doll".
        EXPECT_TRUE(AnimatorController::get(entry.path().stem().string(), error)) << error;
        ++controllers;
    }
    // Keeps the test from passing on a nearly empty folder, where the loop would have little to
    // check. The animator tests alone load four controllers by name.
    EXPECT_GE(controllers, 4);
}

TEST(AnimatorController, NamesThatAreNotPlainAssetNamesAndMissingFilesAreRefused) {
    std::string error;
    // A name containing a path is refused for its form, with a different message from a
    // well-formed name that has no file behind it.
    EXPECT_FALSE(AnimatorController::get("../scenes/build", error));
    EXPECT_NE(error.find("not an asset name"), std::string::npos) << error;
    EXPECT_FALSE(AnimatorController::get("no_such_controller", error));
    EXPECT_NE(error.find("no animator controller \"no_such_controller\""), std::string::npos) << error;
}

TEST(AnimatorController, ASceneNamesItsControllerAndAMissingOneIsAnErrorOfTheField) {
    LogCapture quiet;
    World world;
    SceneLoader loader(world, "assets/templates");
    LoadedScene good = loader.loadText(
        R"({"objects": [{"id": "doll", "components": [{"type": "Animator", "fields": {"controller": "doll"}}]}]})",
        "good.json");
    ASSERT_TRUE(good.ok()) << good.errors.front().format();
    // The world has not been stepped, so the controller must already be resolved and its default
    // state current when loading returns.
    EXPECT_EQ(good.roots.front()->getComponent<Animator>()->currentStateName(), "Away");

    // "dol" is misspelled on purpose, so that no such controller exists. The object reuses the id
    // "doll" in the same world, and the single error expected below shows that the repeated id is
    // not reported as well.
    LoadedScene bad = loader.loadText(
        R"({"objects": [{"id": "doll", "components": [{"type": "Animator", "fields": {"controller": "dol"}}]}]})",
        "bad.json");
    // Asserted rather than expected, because calling front() on an empty list would be undefined
    // behaviour.
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_NE(bad.errors.front().format().find("bad.json: object \"doll\", field \"Animator.controller\""),
              std::string::npos)
        << bad.errors.front().format();
}

}  // namespace
}  // namespace kz
