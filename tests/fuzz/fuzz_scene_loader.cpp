// Feeds arbitrary bytes to the scene loader: it must report errors, never
// crash, hang or leak, and leave nothing behind when it refuses a file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/assets/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
// Components with a field of every kind, so field values get fuzzed too.
#include "tests/platform/assets/test_components.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kz::LogCapture quiet;
    kz::World world;
    kz::SceneLoader loader(world, "assets/templates");
    std::string_view text(reinterpret_cast<const char*>(data), size);
    kz::LoadedScene scene = loader.loadText(text, "fuzz.json");
    if (!scene.ok() && world.objectCount() != 0) std::abort();
    // Waking what loaded runs the components' first hooks too.
    if (scene.ok()) world.step(1.0f / 60.0f);
    return 0;
}
