#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/build_list.h"
#include "platform/assets/field_context.h"
#include "platform/core/world.h"

namespace kz {

// Loads scenes into the world. Requests take effect at the end of the frame;
// everything but the objects kept on load goes. A scene that fails to load
// leaves the current one in place, with its errors logged.
class SceneManager final : public WorldSystem {
public:
    // `assetsRoot` holds scenes/ (with build.json) and templates/.
    SceneManager(World& world, std::filesystem::path assetsRoot);
    ~SceneManager() override;

    // The scene manager of the running game, or null.
    static SceneManager* instance();

    // Gameplay requests; they replace any earlier request of the same frame.
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view sceneName);
    // Reloads the active scene by name (restarts).
    static void ReloadActiveScene();

    // Loads at once (start-up, tools, tests between steps); false with the errors
    // logged on failure. Called while hooks run they fail an assertion, request the
    // load for the end of the frame instead and return false: nothing loaded yet.
    bool loadNow(int buildIndex);
    bool loadNow(std::string_view sceneName);
    // A scene file outside the build list (tests, tools); it reloads from the same file.
    bool loadFile(const std::filesystem::path& file);

    int activeSceneIndex() const { return activeIndex_; }
    const std::string& activeSceneName() const { return activeName_; }
    const BuildList& buildList() const { return buildList_; }
    const std::vector<AssetError>& buildErrors() const { return buildErrors_; }
    const std::vector<AssetError>& lastErrors() const { return lastErrors_; }
    // Loads completed since start; sims wait on it.
    int loadCount() const { return loadCount_; }
    const std::filesystem::path& assetsRoot() const { return assetsRoot_; }

    void endFrame() override;

private:
    // A request for the end of the frame: a build index, else a name, else a file.
    void request(int index, std::string_view name, const std::filesystem::path& file);
    bool deferredFromHook(int index, std::string_view name, const std::filesystem::path& file);
    bool loadIndex(int index);
    bool loadPath(const std::filesystem::path& file, int index);

    World& world_;
    std::filesystem::path assetsRoot_;
    BuildList buildList_;
    std::vector<AssetError> buildErrors_;
    std::vector<AssetError> lastErrors_;
    std::optional<int> requested_;
    std::string requestedName_;
    std::filesystem::path requestedFile_;
    std::filesystem::path activeFile_;  // set for a scene loaded outside the build list
    int activeIndex_ = -1;
    std::string activeName_;
    int loadCount_ = 0;
    SceneManager* previous_;
};

}  // namespace kz
