/*
 * Checks how a SceneDoor's choice of scene, by name, by index or both, is judged while a scene
 * loads. The parameterised fixture reads a build list, hands it to the loader and loads a one-door
 * scene with the fields of the current table row. A row expects either one error, one warning or
 * silence. A last test leaves the build list out and shows that names and indices are then
 * accepted as written.
 */
#include <gtest/gtest.h>

#include "platform/assets/build_list.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "tests/platform/assets/test_components.h"

namespace {

// The fixture build list: first (0), second (1), broken (2).
struct ChoiceCase {
    // Used unchanged as the test name, so it may hold only letters and digits and must be unique
    // in the table.
    const char* name;
    const char* fields;
    const char* errorField;  // empty when the door loads
    const char* says;        // the error, or else the warning (empty: none)
};

class SceneChoice : public ::testing::TestWithParam<ChoiceCase> {
protected:
    // The loader is given the address of the list, not the list itself, so the list is a member
    // declared before the loader and outlives it.
    void SetUp() override {
        kz::resetGlobals();
        std::vector<kz::AssetError> errors;
        list = kz::BuildList::load("tests/fixtures/assets/scenes/build.json", errors);
        ASSERT_TRUE(errors.empty());
        loader.setBuildList(&list);
    }

    // Takes a whole JSON object as text. The door has the id "door", which the error check relies
    // on.
    kz::LoadedScene loadDoor(const std::string& fields) {
        return loader.loadText(
            R"({"objects": [{"id": "door", "components": [{"type": "SceneDoor", "fields": )" + fields +
                "}]}]}",
            "hall.json");
    }

    kz::LogCapture log;
    kz::World world;
    kz::BuildList list;
    kz::SceneLoader loader{world, "tests/fixtures/assets/templates"};
};

TEST_P(SceneChoice, IsHeldAgainstTheBuildList) {
    const ChoiceCase& c = GetParam();
    const kz::LoadedScene scene = loadDoor(c.fields);
    // An empty string stands for "no error expected", so the test is on the first character. The
    // pointer itself must not be null.
    if (*c.errorField) {
        ASSERT_EQ(scene.errors.size(), 1u);
        EXPECT_EQ(scene.errors[0].objectId, "door");
        EXPECT_EQ(scene.errors[0].field, c.errorField);
        EXPECT_NE(scene.errors[0].message.find(c.says), std::string::npos) << scene.errors[0].format();
        return;
    }
    ASSERT_TRUE(scene.ok()) << scene.errors.front().format();
    if (!*c.says) {
        EXPECT_TRUE(scene.warnings.empty()) << scene.warnings.front().format();
        return;
    }
    // Only a lone index is expected to warn, which is why the field below is fixed and not part of
    // the row.
    ASSERT_EQ(scene.warnings.size(), 1u);
    EXPECT_EQ(scene.warnings[0].field, "SceneDoor.sceneIndex");
    EXPECT_NE(scene.warnings[0].message.find(c.says), std::string::npos) << scene.warnings[0].format();
}

// The list has indices 0 to 2, so 3 is the first one outside, while -4 gets a message of its own.
// With a name present, an index must agree with it: "second" with 1 is silent, with 0 it is an
// error that names both scenes.
const ChoiceCase kChoiceCases[] = {
    {"ByName", R"({"sceneName": "second"})", "", ""},
    {"NameAndItsIndex", R"({"sceneName": "second", "sceneIndex": 1})", "", ""},
    {"IndexAloneLoadsButAsksForTheName", R"({"sceneIndex": 1})", "",
     "write \"sceneName\": \"second\" instead"},
    {"UnknownName", R"({"sceneName": "secnd"})", "SceneDoor.sceneName",
     "no scene named \"secnd\" in the build list (did you mean \"second\"?)"},
    {"IndexOfAnotherScene", R"({"sceneName": "second", "sceneIndex": 0})", "SceneDoor.sceneIndex",
     "build index 0 is \"first\", not \"second\" (index 1)"},
    {"NameAndAnIndexOutside", R"({"sceneName": "second", "sceneIndex": 5})", "SceneDoor.sceneIndex",
     "build index 5 is outside the build list (3 scenes)"},
    {"IndexOutside", R"({"sceneIndex": 3})", "SceneDoor.sceneIndex", "outside the build list"},
    {"NegativeIndex", R"({"sceneIndex": -4})", "SceneDoor.sceneIndex", "is negative"},
    {"NoScene", R"({})", "SceneDoor.sceneName", "names no scene"},
};

INSTANTIATE_TEST_SUITE_P(Table, SceneChoice, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A loose load (a tool, a test) has no list to compare with; only the missing choice is an error.
TEST(SceneChoiceWithoutABuildList, TakesAnyNameOrIndex) {
    kz::resetGlobals();
    kz::LogCapture log;
    kz::World world;
    kz::SceneLoader loader{world, "tests/fixtures/assets/templates"};
    // Index 40 would be outside the three-scene fixture list, yet here it must give neither an
    // error nor a warning.
    auto scene = loader.loadText(R"({"objects": [
      {"id": "a", "components": [{"type": "SceneDoor", "fields": {"sceneName": "anywhere"}}]},
      {"id": "b", "components": [{"type": "SceneDoor", "fields": {"sceneIndex": 40}}]}]})",
                                 "hall.json");
    EXPECT_TRUE(scene.ok()) << scene.errors.front().format();
    EXPECT_TRUE(scene.warnings.empty());
}

}  // namespace
