#pragma once

#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/core/matrix4x4.h"
#include "platform/render/gl/gpu_mesh.h"
#include "platform/render/gl/instance_batcher.h"
#include "platform/render/gl/scene_lighting.h"
#include "platform/render/gl/scene_shaders.h"
#include "platform/render/gl/shader_program.h"
#include "platform/render/gl/sky_renderer.h"
#include "platform/render/gl/terrain_renderer.h"
#include "platform/render/gl/texture_cache.h"
#include "platform/render/gl/view_frustum.h"
#include "platform/render/render_settings.h"

namespace kz {

class Camera;
class MeshRenderer;
class Terrain;
class Transform;
class World;
struct FigurePose;

// Draws the 3D view of a world: the main camera's view of every renderer,
// lit by the scene's lights, into the current framebuffer. Needs a current
// OpenGL 3.3 core context for its whole life.
//
// Each frame walks the hierarchy once: shapes become instances, grouped into
// one instanced draw per shape, tessellation and texture; figures with an
// Animator are posed on the way (docs/characters.md) without touching their
// transforms. Shapes outside the view or beyond the far clip are skipped.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles shaders and makes the shape meshes; false with `error` set.
    bool init(std::string& error);
    // Clears to the camera's background (a dark default with no camera) and draws.
    void draw(World& world, int width, int height);
    // Draw calls issued by the last draw().
    int drawCalls() const { return drawCalls_; }
    // Shapes drawn by the last draw(), after culling.
    int shapesDrawn() const { return static_cast<int>(batcher_.size()); }

private:
    struct View {
        Vector3 position;
        Matrix4x4 viewProjection;
        ViewFrustum frustum;
        float pixelsPerUnit = 1.0f;
        bool orthographic = false;
        const RenderSettings* settings = nullptr;
        bool fogHides = false;  // shapes wholly in fog can be left out
    };
    struct TerrainItem {
        const Terrain* terrain;
        Vector3 origin;
    };

    void setView(const Camera& camera, const RenderSettings& settings, int width, int height);
    // Walks the world: shapes, lights and terrains; then picks the lighting and sorts the draws.
    void gather(World& world);
    void collect(const Transform& transform, const Matrix4x4& parentWorld, const FigurePose* figure);
    void addShape(const MeshRenderer& renderer, const Matrix4x4& world);
    void clear(const Camera& camera);
    void uploadInstances();
    void drawShapes(bool transparent);
    void restoreState();

    ShaderProgram shapes_;
    LightingUniforms shapeLighting_;
    GLint shapeViewProjection_ = -1, shapeFirstInstance_ = -1;
    SkyRenderer sky_;
    GpuMesh meshes_[6][kMeshDetailCount];  // by PrimitiveType, then MeshDetail
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;  // bytes
    GLuint instanceTexture_ = 0;   // the instance buffer, as texels for the fragment shader
    size_t maxInstances_ = 0;      // what the texture buffer can hold
    bool warnedFull_ = false;
    TextureCache textures_;
    TerrainRenderer terrains_;

    // The frame being drawn; kept to reuse their storage.
    View view_;
    SceneLighting lighting_;
    InstanceBatcher batcher_;
    std::vector<Vector4> shapeBounds_;  // centre and radius of each instance added
    std::vector<LightSample> lights_;
    std::vector<TerrainItem> terrainItems_;
    RenderSettings defaultSettings_;  // for a scene without its own
    int drawCalls_ = 0;
};

}  // namespace kz
