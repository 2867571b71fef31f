#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace kz {

class Camera;
class FollowCamera;
class Light;
class MeshOutline;
class MeshRenderer;
class RenderSettings;

// What the renderer draws: every enabled camera, light, renderer, outline
// and the scene's render settings, kept as they are enabled and disabled. At the end
// of the frame (after every lateUpdate) the leading follow camera moves the
// main camera.
class RenderSystem final : public WorldSystem {
public:
    // Before the scene manager's end of frame, so that a scene load comes after the cameras move.
    static constexpr int kOrder = 900;

    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    void add(Camera& camera);
    void remove(Camera& camera);
    void add(Light& light);
    void remove(Light& light);
    void add(MeshRenderer& renderer);
    void remove(MeshRenderer& renderer);
    void add(RenderSettings& settings);
    void remove(RenderSettings& settings);
    void add(FollowCamera& rig);
    void remove(FollowCamera& rig);
    void add(MeshOutline& outline);
    void remove(MeshOutline& outline);

    // In the order they were enabled.
    std::vector<Camera*> cameras() const;
    std::vector<Light*> lights() const;
    std::vector<MeshRenderer*> renderers() const;
    // Whether any outline runs: without one the renderer looks for none.
    bool hasOutlines() const;
    // The first enabled camera on an active object tagged "MainCamera", or null.
    Camera* mainCamera() const;
    // The settings enabled last, or null.
    RenderSettings* settings() const;
    // The follow camera driving the main camera: the highest priority, the one enabled last of equals.
    FollowCamera* liveFollowCamera() const;

    void endFrame() override;

private:
    World& world_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Light>> lights_;
    std::vector<Ref<MeshRenderer>> renderers_;
    std::vector<Ref<RenderSettings>> settings_;
    std::vector<Ref<FollowCamera>> followCameras_;
    std::vector<Ref<MeshOutline>> outlines_;
};

}  // namespace kz
