/*
 * Swaps the world's scene for another, either at the end of a frame or at once. The static
 * gameplay calls store one pending request in the current manager, and endFrame takes it out and
 * sends it down the same path as the immediate calls: name to index, index to file, file to
 * objects. The last step builds the new scene beside the old one and destroys the old roots only
 * after a load without errors, so a failed load changes lastErrors_ but not the active scene.
 */
#include "platform/assets/scene_manager.h"

#include "platform/assets/scene_loader.h"
#include "platform/assets/value.h"
#include "platform/core/assertion.h"
#include "platform/core/log.h"

namespace kz {

namespace {
// The manager constructed last. Each one remembers its predecessor in previous_ and puts it back
// when destroyed, so managers that overlap need to go in reverse order of construction.
SceneManager* gInstance = nullptr;
constexpr int kSystemOrder = 1000;  // after every other system's end of frame but the store's
}  // namespace

SceneManager::SceneManager(World& world, std::filesystem::path assetsRoot)
    : world_(world), assetsRoot_(std::move(assetsRoot)), previous_(gInstance) {
    buildList_ = BuildList::load(assetsRoot_ / "scenes" / "build.json", buildErrors_);
    for (const AssetError& e : buildErrors_) Log::error("scene", e.format());
    world_.addSystem(*this, kSystemOrder);
    gInstance = this;
}

SceneManager::~SceneManager() {
    world_.removeSystem(*this);
    if (gInstance == this) gInstance = previous_;
}

SceneManager* SceneManager::instance() {
    return gInstance;
}

void SceneManager::LoadScene(int buildIndex) {
    if (gInstance) gInstance->request(buildIndex, {}, {});
}

void SceneManager::LoadScene(std::string_view sceneName) {
    if (gInstance) gInstance->request(-1, sceneName, {});
}

void SceneManager::ReloadActiveScene() {
    if (!gInstance) return;
    // A scene loaded from a file outside the build list (a test fixture) reloads from that file.
    if (!gInstance->activeFile_.empty())
        gInstance->request(-1, {}, gInstance->activeFile_);
    else
        gInstance->request(-1, gInstance->activeName_, {});
}

// All three parts are overwritten together, so no name or file of an earlier request survives. An
// empty name with index -1, as when reloading before a scene is active, ends in loadIndex(-1) and
// its "no scene with build index -1" error.
void SceneManager::request(int index, std::string_view name, const std::filesystem::path& file) {
    requested_ = index;
    requestedName_ = name;
    requestedFile_ = file;
}

bool SceneManager::deferredFromHook(int index, std::string_view name, const std::filesystem::path& file) {
    if (!world_.runningHooks()) return false;
    const std::string what = !file.empty()   ? file.string()
                             : !name.empty() ? "\"" + std::string(name) + "\""
                                             : "build index " + std::to_string(index);
    Assertion::fail("scene",
                    "loading " + what +
                        " at once from a hook would free what is running; it loads at the end of the "
                        "frame instead");
    request(index, name, file);
    return true;
}

void SceneManager::endFrame() {
    if (!requested_) return;
    int index = *requested_;
    std::string name = std::move(requestedName_);
    std::filesystem::path file = std::move(requestedFile_);
    // The request is taken out and cleared before loading, so one made while the load runs stays
    // pending for the next endFrame instead of being wiped.
    requested_.reset();
    if (!file.empty())
        loadFile(file);
    else if (name.empty())
        loadNow(index);
    else
        loadNow(std::string_view(name));
}

bool SceneManager::loadNow(std::string_view sceneName) {
    if (deferredFromHook(-1, sceneName, {})) return false;
    int index = buildList_.indexOf(sceneName);
    if (index < 0) {
        lastErrors_ = {{"", "", "", "no scene named \"" + std::string(sceneName) + "\" in the build list"}};
        Log::error("scene", lastErrors_.front().message);
        return false;
    }
    return loadIndex(index);
}

bool SceneManager::loadNow(int buildIndex) {
    if (deferredFromHook(buildIndex, {}, {})) return false;
    return loadIndex(buildIndex);
}

bool SceneManager::loadIndex(int index) {
    if (index < 0 || index >= buildList_.count() || buildList_.files[static_cast<size_t>(index)].empty()) {
        lastErrors_ = {{"", "", "", "no scene with build index " + std::to_string(index)}};
        Log::error("scene", lastErrors_.front().message);
        return false;
    }
    return loadPath(assetsRoot_ / "scenes" / buildList_.files[static_cast<size_t>(index)], index);
}

bool SceneManager::loadFile(const std::filesystem::path& file) {
    if (deferredFromHook(-1, {}, file)) return false;
    return loadPath(file, -1);
}

bool SceneManager::loadPath(const std::filesystem::path& file, int index) {
    // The old scene stays until the new one has loaded without an error.
    std::vector<GameObject*> old;
    // The roots are collected before the load: collected afterwards, the list would also hold the
    // new scene's roots and destroy them.
    for (Transform* root : world_.rootTransforms())
        if (!root->gameObject().keptOnLoad()) old.push_back(&root->gameObject());

    SceneLoader loader(world_, assetsRoot_ / "templates");
    loader.setBuildList(&buildList_);
    LoadedScene scene = loader.loadFile(file);
    // Assigned on success too, which clears the errors of an earlier failure.
    lastErrors_ = scene.errors;
    for (const AssetError& w : scene.warnings) Log::warning("scene", w.format());
    if (!scene.ok()) {
        for (const AssetError& e : scene.errors) Log::error("scene", e.format());
        Log::error("scene", "scene " + file.string() + " was not loaded; staying in \"" + activeName_ + "\"");
        return false;
    }
    for (GameObject* go : old) world_.destroyImmediate(*go);
    activeIndex_ = index;
    activeName_ = index >= 0 ? buildList_.nameOf(index) : file.stem().string();
    activeFile_ = index >= 0 ? std::filesystem::path() : file;
    ++loadCount_;
    Log::info("scene", "loaded \"" + activeName_ + "\" (" +
                           (index >= 0 ? std::to_string(index) : file.string()) + ")");
    return true;
}

}  // namespace kz
