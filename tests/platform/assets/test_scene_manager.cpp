/*
 * Checks when and how the scene manager swaps one scene for another. Loads called directly from a
 * test happen at once, while requests through the static calls, and any load made from inside a
 * component's update, wait for the end of the frame that world.step runs. The tests also show what
 * a swap keeps, that a broken scene leaves the current one alone, and that dumps of an unchanged
 * world are equal. Caller is the component used to start a load from within an update.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/assets/scene_dump.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/assertion.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "tests/platform/assets/test_components.h"

namespace {

// Runs a call in its update and keeps what it returned.
class Caller : public kz::Behaviour {
public:
    std::function<bool()> call;
    int calls = 0;
    // Starts as true so that a false read later must have come from the call.
    bool returned = true;
    void update() override {
        if (!call) return;
        // The exchange empties call before running it, so the call runs once however many frames
        // follow. The function itself lives on in a temporary until the statement ends.
        returned = std::exchange(call, nullptr)();
        ++calls;
    }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override { kz::resetGlobals(); }

    kz::LogCapture log;
    kz::World world;
    // Takes the folder above the scenes and the templates, not the scenes folder itself. It refers
    // to world and so must be declared after it.
    kz::SceneManager scenes{world, "tests/fixtures/assets"};
};

TEST_F(SceneManagerTest, BuildListMapsIndicesAndNames) {
    EXPECT_TRUE(scenes.buildErrors().empty());
    EXPECT_EQ(scenes.buildList().count(), 3);
    EXPECT_EQ(scenes.buildList().indexOf("second"), 1);
    EXPECT_EQ(scenes.buildList().nameOf(0), "first");
    // An unknown name gives -1, which can never be a valid index.
    EXPECT_EQ(scenes.buildList().indexOf("nowhere"), -1);
}

// Old data still plays; the log says what to write instead.
TEST_F(SceneManagerTest, ASceneIndexAloneLoadsWithAWarning) {
    ASSERT_TRUE(scenes.loadFile("tests/fixtures/assets/scenes/old_door.json"));
    EXPECT_EQ(log.count(kz::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("object \"old\", field \"SceneDoor.sceneIndex\": build index 1 is \"second\""));
}

TEST_F(SceneManagerTest, RequestedLoadsHappenAtTheEndOfTheFrame) {
    ASSERT_TRUE(scenes.loadNow(0));
    world.step(0.02f);
    // Only records the request. The old scene must last until the step below has finished its
    // frame.
    kz::SceneManager::LoadScene(1);
    EXPECT_NE(world.find("Alpha"), nullptr) << "still the old scene during the frame";
    world.step(0.02f);
    EXPECT_EQ(world.find("Alpha"), nullptr);
    EXPECT_NE(world.find("Beta"), nullptr);
    EXPECT_EQ(scenes.activeSceneIndex(), 1);
    EXPECT_EQ(scenes.activeSceneName(), "second");
    kz::SceneManager::LoadScene("first");
    world.step(0.02f);
    EXPECT_EQ(scenes.activeSceneName(), "first");
}

TEST_F(SceneManagerTest, OnlyKeptObjectsSurviveALoad) {
    ASSERT_TRUE(scenes.loadNow("first"));
    kz::GameObject* keeper = world.find("Keeper");
    keeper->keepOnLoad();
    // Held as a handle because its object is about to go; the raw keeper pointer is fine to
    // compare since that object stays.
    kz::Ref<kz::GameObject> alpha = world.find("Alpha");
    ASSERT_TRUE(scenes.loadNow("second"));
    EXPECT_EQ(world.find("Keeper"), keeper);
    EXPECT_FALSE(alpha) << "handles of objects that went read empty";
}

TEST_F(SceneManagerTest, ReloadStartsTheActiveSceneAfresh) {
    ASSERT_TRUE(scenes.loadNow("first"));
    world.step(0.02f);
    // Changes a value the scene file does not have, so finding 0 again shows that the objects were
    // built anew and not merely kept.
    world.find("Alpha")->getComponent<::Target>()->hits = 9;
    kz::SceneManager::ReloadActiveScene();
    world.step(0.02f);
    EXPECT_EQ(world.find("Alpha")->getComponent<::Target>()->hits, 0);
    // The first load and the reload both count.
    EXPECT_EQ(scenes.loadCount(), 2);
}

TEST_F(SceneManagerTest, ABrokenSceneLeavesTheCurrentOneInPlace) {
    ASSERT_TRUE(scenes.loadNow("first"));
    EXPECT_FALSE(scenes.loadNow("broken"));
    EXPECT_NE(world.find("Alpha"), nullptr);
    EXPECT_EQ(scenes.activeSceneName(), "first");
    // Hero is an object of the broken file, so finding it would mean a half-loaded scene had
    // leaked into the world.
    EXPECT_EQ(world.find("Hero"), nullptr);
    EXPECT_FALSE(scenes.lastErrors().empty());
    EXPECT_TRUE(log.contains("dangling reference"));
    // Index 17 is outside the three-scene list. A bad index or name is refused with false and,
    // like a bad file, leaves the active scene as it was.
    EXPECT_FALSE(scenes.loadNow(17));
    EXPECT_FALSE(scenes.loadNow("nowhere"));
    EXPECT_EQ(scenes.activeSceneName(), "first");
}

TEST_F(SceneManagerTest, DumpsAreStableAndShowFieldsAndReferences) {
    ASSERT_TRUE(scenes.loadNow("second"));
    world.step(0.02f);
    // No step runs between the two dumps, so any difference would come from the dump itself, such
    // as an unstable order.
    std::string first = kz::dumpWorld(world).toJson(2);
    std::string second = kz::dumpWorld(world).toJson(2);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("\"target\": \"Gamma:Target\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"path\": \"Gamma\""), std::string::npos);
}

struct HookLoadCase {
    const char* what;
    // Gets the manager as an argument because the table is built before any fixture exists.
    std::function<bool(kz::SceneManager&)> load;
};

class SceneLoadFromAHook : public SceneManagerTest, public ::testing::WithParamInterface<HookLoadCase> {};

TEST_P(SceneLoadFromAHook, IsDeferredToTheEndOfTheFrame) {
    // Collects the assertion failures raised while it lives, so the expected one can be inspected
    // below. It must exist before the step that raises it.
    kz::AssertionCapture asserts;
    ASSERT_TRUE(scenes.loadNow("first"));
    // The caller belongs to the scene that goes: loading at once would free it mid-update.
    auto* caller = world.createObject("Caller").addComponent<Caller>();
    caller->call = [&] { return GetParam().load(scenes); };
    kz::Ref<Caller> ref = caller;
    world.step(0.02f);
    EXPECT_FALSE(ref) << "gone with the first scene, after its update";
    EXPECT_EQ(scenes.activeSceneName(), "second");
    // Exactly two loads: the direct one and the deferred one. A third would mean the request was
    // carried out twice.
    EXPECT_EQ(scenes.loadCount(), 2);
    ASSERT_EQ(asserts.failures().size(), 1u);
    EXPECT_NE(asserts.failures()[0].find("end of the frame"), std::string::npos) << asserts.failures()[0];
}

TEST_F(SceneManagerTest, ALoadDeferredFromAHookReportsThatNothingLoadedYet) {
    kz::AssertionCapture asserts;
    ASSERT_TRUE(scenes.loadNow("first"));
    world.step(0.02f);
    auto* caller = world.createObject("Caller").addComponent<Caller>();
    caller->call = [&] { return scenes.loadNow(1); };
    // Keeps the caller alive across the swap, as its fields are read afterwards through a raw
    // pointer.
    caller->gameObject().keepOnLoad();
    world.step(0.02f);
    EXPECT_EQ(caller->calls, 1);
    // A deferred load reports false although the scene does arrive at the end of the same frame.
    // False here means "not loaded yet", not "failed".
    EXPECT_FALSE(caller->returned);
    EXPECT_EQ(scenes.activeSceneName(), "second");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoadFromAHook,
    ::testing::Values(HookLoadCase{"by index", [](kz::SceneManager& s) { return s.loadNow(1); }},
                      HookLoadCase{"by name", [](kz::SceneManager& s) { return s.loadNow("second"); }},
                      HookLoadCase{"from a file",
                                   [](kz::SceneManager& s) {
                                       return s.loadFile("tests/fixtures/assets/scenes/second.json");
                                   }}),
    [](const auto& info) {
        // The labels hold only letters and spaces, so replacing the spaces is enough to make valid
        // test names: "by index" becomes "by_index".
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
