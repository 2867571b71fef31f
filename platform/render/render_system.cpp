/*
 * Keeps one list of Refs per kind of component, filled and emptied as components are enabled and
 * disabled. List order is the order of enabling, and the queries rely on it: mainCamera takes the
 * first match, settings the last, and liveFollowCamera settles equal priorities by it. Queries
 * step over Refs that have gone empty. At the end of a frame the leading follow camera drives the
 * main camera.
 */
#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_outline.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace kz {

namespace {
template <class T>
void removeFrom(std::vector<Ref<T>>& list, T& item) {
    // Refs that have gone empty are swept out as well, so they last only until the next add or
    // remove of their kind.
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &item; });
}
template <class T>
void addTo(std::vector<Ref<T>>& list, T& item) {
    // Removing first keeps a single entry per item and moves one added again to the end, where
    // settings() looks first.
    removeFrom(list, item);
    list.emplace_back(item);
}
template <class T>
std::vector<T*> live(const std::vector<Ref<T>>& list) {
    // The result is a snapshot: a later add or remove does not change it, so a caller may enable
    // or disable components while looping over it.
    std::vector<T*> out;
    out.reserve(list.size());
    for (const Ref<T>& r : list)
        if (T* t = r.get()) out.push_back(t);
    return out;
}
}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {
    // The world keeps this registration until the destructor withdraws it, so the world must
    // outlive the system.
    world_.addSystem(*this, kOrder);
}

RenderSystem::~RenderSystem() {
    world_.removeSystem(*this);
}

void RenderSystem::add(Camera& camera) {
    addTo(cameras_, camera);
}
void RenderSystem::remove(Camera& camera) {
    removeFrom(cameras_, camera);
}
void RenderSystem::add(Light& light) {
    addTo(lights_, light);
}
void RenderSystem::remove(Light& light) {
    removeFrom(lights_, light);
}
void RenderSystem::add(MeshRenderer& renderer) {
    addTo(renderers_, renderer);
}
void RenderSystem::remove(MeshRenderer& renderer) {
    removeFrom(renderers_, renderer);
}
void RenderSystem::add(RenderSettings& settings) {
    addTo(settings_, settings);
}
void RenderSystem::remove(RenderSettings& settings) {
    removeFrom(settings_, settings);
}
void RenderSystem::add(FollowCamera& rig) {
    addTo(followCameras_, rig);
}
void RenderSystem::remove(FollowCamera& rig) {
    removeFrom(followCameras_, rig);
}
void RenderSystem::add(MeshOutline& outline) {
    addTo(outlines_, outline);
}
void RenderSystem::remove(MeshOutline& outline) {
    removeFrom(outlines_, outline);
}

bool RenderSystem::hasOutlines() const {
    // The list may still hold empty Refs, so its size alone would not tell.
    return std::any_of(outlines_.begin(), outlines_.end(), [](const Ref<MeshOutline>& r) { return bool(r); });
}

std::vector<Camera*> RenderSystem::cameras() const {
    return live(cameras_);
}
std::vector<Light*> RenderSystem::lights() const {
    return live(lights_);
}
std::vector<MeshRenderer*> RenderSystem::renderers() const {
    return live(renderers_);
}

Camera* RenderSystem::mainCamera() const {
    static constexpr const char* kMainCameraTag = "MainCamera";
    for (const Ref<Camera>& r : cameras_)
        if (Camera* c = r.get(); c && c->gameObject().compareTag(kMainCameraTag)) return c;
    // Before the scene's first frame no camera has been enabled yet; gameplay
    // waking in that frame still finds the camera the scene will show.
    for (GameObject* go : world_.findGameObjectsWithTag(kMainCameraTag))
        if (go->activeInHierarchy())
            if (Camera* c = go->getComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

RenderSettings* RenderSystem::settings() const {
    for (auto it = settings_.rbegin(); it != settings_.rend(); ++it)
        if (RenderSettings* s = it->get()) return s;
    return nullptr;
}

FollowCamera* RenderSystem::liveFollowCamera() const {
    FollowCamera* best = nullptr;
    for (const Ref<FollowCamera>& r : followCameras_)
        if (FollowCamera* f = r.get(); f && (!best || f->priority >= best->priority)) best = f;
    return best;
}

void RenderSystem::endFrame() {
    // mainCamera() can be null, and is passed to drive as it is.
    if (FollowCamera* rig = liveFollowCamera()) rig->drive(mainCamera(), Time::deltaTime());
}

}  // namespace kz
