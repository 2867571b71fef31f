#pragma once

#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/gl/gpu_mesh.h"
#include "platform/render/gl/scene_collector.h"
#include "platform/render/gl/scene_shaders.h"
#include "platform/render/gl/shader_program.h"
#include "platform/render/gl/sky_renderer.h"
#include "platform/render/gl/terrain_renderer.h"
#include "platform/render/gl/texture_cache.h"
#include "platform/render/render_settings.h"

namespace kz {

class Camera;
class World;

// Draws the 3D view of a world: the main camera's view of every renderer,
// lit by the scene's lights, into the current framebuffer. Needs a current
// OpenGL 3.3 core context for its whole life.
//
// Each frame a SceneCollector gathers what the camera sees; the shapes go out
// as one instanced draw per shape, tessellation and texture, then the sky
// fills what they left, then see-through shapes are blended far to near.
// Outline shells go in between the opaque shapes and the sky.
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
    // Mesa's llvmpipe or softpipe: the frame is shaded on the CPU.
    bool softwareRasteriser() const { return softwareRasteriser_; }
    // Shapes drawn by the last draw(), after culling.
    int shapesDrawn() const { return static_cast<int>(scene_.draws().size()); }

private:
    void clear(const Camera& camera);
    void uploadInstances();
    void drawShapes(bool transparent);
    void drawOutlines();
    // Binds an instanced program with the view and the instance texture.
    void useInstanced(const ShaderProgram& program, GLint viewProjection);
    // Where a pass's instances are: the program's first-instance uniform, the
    // first in the instance buffer, the meshes' vertex array that reads them.
    struct Pass {
        GLint firstInstanceUniform;
        size_t firstInstance;
        int vertexArray;
    };
    void drawBatch(const Batch& batch, const Pass& pass, size_t& instancesSinceFlush);
    void handOver();
    void restoreState();

    ShaderProgram shapes_;
    LightingUniforms shapeLighting_;
    GLint shapeViewProjection_ = -1, shapeFirstInstance_ = -1;
    ShaderProgram outlineProgram_;
    GLint outlineViewProjection_ = -1, outlineFirstInstance_ = -1;
    SkyRenderer sky_;
    GpuMesh meshes_[6][kMeshDetailCount];  // by PrimitiveType, then MeshDetail
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;  // bytes
    GLuint instanceTexture_ = 0;   // the instance buffer, as texels for the fragment shader
    size_t maxInstances_ = 0;      // what the texture buffer can hold
    bool warnedFull_ = false;
    TextureCache textures_;
    TerrainRenderer terrains_;
    SceneCollector scene_;
    RenderSettings defaultSettings_;  // for a scene without its own
    bool softwareRasteriser_ = false;
    int drawCalls_ = 0;
};

}  // namespace kz
