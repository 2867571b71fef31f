#pragma once

#include <string>

#include <epoxy/gl.h>

#include "platform/core/matrix4x4.h"
#include "platform/render/gl/scene_lighting.h"
#include "platform/render/gl/shader_program.h"

namespace kz {

// The sky: a gradient from the horizon to the zenith with a glow around the
// sun, drawn behind everything already drawn. Needs a current context.
class SkyRenderer {
public:
    SkyRenderer() = default;
    ~SkyRenderer();
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;

    bool init(std::string& error);
    // One draw call; leaves the depth buffer as it was.
    void draw(const Matrix4x4& viewProjection, const Vector3& cameraPosition, const SkyColors& colors,
              const SceneLighting& lighting);

private:
    ShaderProgram program_;
    GLuint vertexArray_ = 0;
    GLint inverseViewProjection_ = -1, cameraPosition_ = -1, zenith_ = -1, horizon_ = -1, ground_ = -1,
          sunDirection_ = -1, sunColor_ = -1;
};

}  // namespace kz
