#include <gtest/gtest.h>

#include "platform/assets/scene_manager.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace {

// A long session loads scenes thousands of times while one capture (the sim's
// `expect log`, the window's) lives throughout: nothing may grow per load.
TEST(SceneReload, ManyLoadsKeepTheLogAndTheWorldBounded) {
    kz::resetGlobals();
    kz::LogCapture session;
    kz::World world;
    kz::SceneManager scenes{world, "tests/fixtures/assets"};
    ASSERT_TRUE(scenes.loadNow(0));
    world.step(0.02f);
    const size_t objects = world.objectCount();
    const size_t live = kz::Object::liveCount();

    const int loads = static_cast<int>(kz::LogCapture::kMaxEntries) + 500;
    for (int i = 0; i < loads; ++i) {
        kz::SceneManager::LoadScene(i % 2);
        world.step(0.02f);
    }
    ASSERT_EQ(scenes.loadCount(), loads + 1);
    EXPECT_EQ(session.entries().size(), kz::LogCapture::kMaxEntries);
    EXPECT_EQ(session.entries().back().message, "loaded \"second\" (1)") << "the newest line is kept";
    ASSERT_TRUE(scenes.loadNow(0));
    world.step(0.02f);
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_EQ(kz::Object::liveCount(), live);
}

}  // namespace
