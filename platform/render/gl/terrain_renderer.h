#pragma once

#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/core/matrix4x4.h"
#include "platform/core/vector3.h"
#include "platform/render/gl/gpu_mesh.h"
#include "platform/render/gl/scene_shaders.h"
#include "platform/render/gl/shader_program.h"
#include "platform/render/terrain.h"

namespace kz {

class TextureCache;
struct SceneLighting;

// Draws terrains: each one's ground mesh and weight map are made when it is
// first seen and again whenever its heights or alpha map change. Needs a
// current context.
class TerrainRenderer {
public:
    TerrainRenderer();
    ~TerrainRenderer();
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;

    bool init(std::string& error);
    // Sets the frame's view and lighting; then draw() each terrain.
    void begin(const Matrix4x4& viewProjection, const SceneLighting& lighting, const Vector3& cameraPosition);
    // One draw call. `origin`: the terrain's corner in the world.
    void draw(const Terrain& terrain, const Vector3& origin, TextureCache& textures);
    // Lets go of terrains not drawn since the last call.
    void endFrame();

private:
    struct Cached;
    Cached& cachedFor(const Terrain& terrain);

    ShaderProgram program_;
    LightingUniforms lighting_;
    GLint viewProjection_ = -1, origin_ = -1, tiling_ = -1, tint_ = -1, layerCount_ = -1;
    GLuint layerSampler_ = 0;
    std::vector<std::unique_ptr<Cached>> cache_;
};

}  // namespace kz
