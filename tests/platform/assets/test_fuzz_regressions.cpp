#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/scene_loader.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace {

// Inputs the scene loader fuzzer once broke the loader with: each must load or
// be refused cleanly, leaving nothing behind when refused.
TEST(SceneLoaderFuzzRegressions, EveryKeptInputLoadsOrIsRefusedCleanly) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator("tests/fuzz/regressions/scene_loader")) {
        kz::resetGlobals();
        kz::LogCapture quiet;
        kz::World world;
        kz::SceneLoader loader(world, "assets/templates");
        std::string text, error;
        ASSERT_TRUE(kz::SceneLoader::readFile(entry.path(), text, error)) << error;
        kz::LoadedScene scene = loader.loadText(text, entry.path().string());
        if (scene.ok())
            world.step(1.0f / 60.0f);
        else
            EXPECT_EQ(world.objectCount(), 0u) << entry.path();
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
