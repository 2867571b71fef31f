/*
 * Draws one full-screen triangle whose fragment shader turns the view direction into a sky colour.
 * init() must succeed before draw(), which puts the program in use, sets its uniforms for the
 * frame and issues the draw. The depth test then skips pixels that opaque shapes already cover.
 */
#include "platform/render/gl/sky_renderer.h"

#include "platform/render/gl/scene_shaders.h"

namespace kz {

SkyRenderer::~SkyRenderer() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

bool SkyRenderer::init(std::string& error) {
    if (!program_.build("sky", scene_shaders::skyVertex(), scene_shaders::skyFragment(), error)) return false;
    // The triangle comes from gl_VertexID; core profiles still want a vertex array bound.
    glGenVertexArrays(1, &vertexArray_);
    inverseViewProjection_ = program_.uniform("uInverseViewProjection");
    cameraPosition_ = program_.uniform("uCameraPosition");
    zenith_ = program_.uniform("uZenith");
    horizon_ = program_.uniform("uHorizon");
    ground_ = program_.uniform("uGround");
    sunDirection_ = program_.uniform("uSunDirection");
    sunColor_ = program_.uniform("uSunColor");
    return true;
}

void SkyRenderer::draw(const Matrix4x4& viewProjection, const Vector3& cameraPosition,
                       const SkyColors& colors, const SceneLighting& lighting) {
    program_.use();
    // This has to be the matrix the shapes were drawn with, or the sky slides against them.
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, viewProjection.inverse().data());
    glUniform3f(cameraPosition_, cameraPosition.x, cameraPosition.y, cameraPosition.z);
    glUniform3f(zenith_, colors.zenith.r, colors.zenith.g, colors.zenith.b);
    glUniform3f(horizon_, colors.horizon.r, colors.horizon.g, colors.horizon.b);
    glUniform3f(ground_, colors.ground.r, colors.ground.g, colors.ground.b);
    // Only the first sun shows. Without one, the zero direction makes the shader's dot product 0,
    // so neither disc nor halo is added.
    const bool sun = lighting.sunCount > 0;
    const Vector3 direction = sun ? lighting.sunDirection[0] : Vector3::zero();
    const Color color = sun ? lighting.sunColor[0] : Color::black();
    glUniform3f(sunDirection_, direction.x, direction.y, direction.z);
    glUniform3f(sunColor_, color.r, color.g, color.b);
    // Culling stays off on return, while depth writes are switched back on below.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

}  // namespace kz
