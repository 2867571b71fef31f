#include <gtest/gtest.h>

#include "platform/assets/scene_dump.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "tests/platform/assets/test_components.h"

namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override { kz::resetGlobals(); }

    kz::LogCapture log;
    kz::World world;
    kz::SceneManager scenes{world, "tests/fixtures/assets"};
};

TEST_F(SceneManagerTest, BuildListMapsIndicesAndNames) {
    EXPECT_TRUE(scenes.buildErrors().empty());
    EXPECT_EQ(scenes.buildList().count(), 3);
    EXPECT_EQ(scenes.buildList().indexOf("second"), 1);
    EXPECT_EQ(scenes.buildList().nameOf(0), "first");
    EXPECT_EQ(scenes.buildList().indexOf("nowhere"), -1);
}

TEST_F(SceneManagerTest, RequestedLoadsHappenAtTheEndOfTheFrame) {
    ASSERT_TRUE(scenes.loadNow(0));
    world.step(0.02f);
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
    kz::Ref<kz::GameObject> alpha = world.find("Alpha");
    ASSERT_TRUE(scenes.loadNow("second"));
    EXPECT_EQ(world.find("Keeper"), keeper);
    EXPECT_FALSE(alpha) << "handles of objects that went read empty";
}

TEST_F(SceneManagerTest, ReloadStartsTheActiveSceneAfresh) {
    ASSERT_TRUE(scenes.loadNow("first"));
    world.step(0.02f);
    world.find("Alpha")->getComponent<kztest::Target>()->hits = 9;
    kz::SceneManager::ReloadActiveScene();
    world.step(0.02f);
    EXPECT_EQ(world.find("Alpha")->getComponent<kztest::Target>()->hits, 0);
    EXPECT_EQ(scenes.loadCount(), 2);
}

TEST_F(SceneManagerTest, ABrokenSceneLeavesTheCurrentOneInPlace) {
    ASSERT_TRUE(scenes.loadNow("first"));
    EXPECT_FALSE(scenes.loadNow("broken"));
    EXPECT_NE(world.find("Alpha"), nullptr);
    EXPECT_EQ(scenes.activeSceneName(), "first");
    EXPECT_EQ(world.find("Hero"), nullptr);
    EXPECT_FALSE(scenes.lastErrors().empty());
    EXPECT_TRUE(log.contains("dangling reference"));
    EXPECT_FALSE(scenes.loadNow(17));
    EXPECT_FALSE(scenes.loadNow("nowhere"));
    EXPECT_EQ(scenes.activeSceneName(), "first");
}

TEST_F(SceneManagerTest, DumpsAreStableAndShowFieldsAndReferences) {
    ASSERT_TRUE(scenes.loadNow("second"));
    world.step(0.02f);
    std::string first = kz::dumpWorld(world).toJson(2);
    std::string second = kz::dumpWorld(world).toJson(2);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("\"target\": \"Gamma:Target\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"path\": \"Gamma\""), std::string::npos);
}

}  // namespace
