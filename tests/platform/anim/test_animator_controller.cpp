#include <gtest/gtest.h>

#include <filesystem>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace kz {
namespace {

std::vector<std::string> problemsOf(std::string_view json) {
    Value v;
    std::string error;
    EXPECT_TRUE(Value::parseJson(json, v, error)) << error;
    AnimatorController::Data data;
    std::vector<std::string> errors;
    EXPECT_FALSE(AnimatorController::parse(v, "test", data, errors));
    return errors;
}

struct BadController {
    const char* json;
    const char* message;
};
void PrintTo(const BadController& c, std::ostream* os) {
    *os << c.message;
}

class AnimatorControllerErrors : public testing::TestWithParam<BadController> {};

TEST_P(AnimatorControllerErrors, NameWhatIsWrongAndWhere) {
    std::string all;
    for (const auto& e : problemsOf(GetParam().json)) all += e + "\n";
    EXPECT_NE(all.find(GetParam().message), std::string::npos) << all;
}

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
        BadController{R"({"states": {"A": {"position": [{"time": 0.5, "value": [0, 0, 1]},
                                                        {"time": 0.2, "value": [0, 0, 2]}]}}})",
                      "states.A.position[1].time: expected seconds within the clip (0.5 to 1.0)"},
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
    ASSERT_TRUE(AnimatorController::parse(v, "fwd", data, errors)) << errors.front();
    EXPECT_EQ(data.defaultState, 0);
    EXPECT_EQ(data.states[0].transitions[0].to, 1);
    EXPECT_TRUE(data.states[1].loop);
    EXPECT_FLOAT_EQ(data.states[1].length, 0.5f);
}

TEST(AnimatorController, EveryShippedControllerIsValid) {
    int controllers = 0;
    for (const auto& entry : std::filesystem::directory_iterator("assets/animators")) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        EXPECT_TRUE(AnimatorController::get(entry.path().stem().string(), error)) << error;
        ++controllers;
    }
    EXPECT_GE(controllers, 4);
}

TEST(AnimatorController, NamesThatAreNotPlainAssetNamesAndMissingFilesAreRefused) {
    std::string error;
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
    EXPECT_EQ(good.roots.front()->getComponent<Animator>()->currentStateName(), "Away");

    LoadedScene bad = loader.loadText(
        R"({"objects": [{"id": "doll", "components": [{"type": "Animator", "fields": {"controller": "dol"}}]}]})",
        "bad.json");
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_NE(bad.errors.front().format().find("bad.json: object \"doll\", field \"Animator.controller\""),
              std::string::npos)
        << bad.errors.front().format();
}

}  // namespace
}  // namespace kz
