#pragma once

#include <epoxy/gl.h>

#include "platform/core/vector3.h"

namespace kz {

class ShaderProgram;
struct SceneLighting;

// GLSL 330 sources of the 3D view. The shape and terrain programs share one
// lighting model: hemispheric ambient, suns, lamps (point and spot, faded to
// nothing at their range), a soft highlight, and the scene's fog by distance.
namespace scene_shaders {

// Instanced shapes: per instance a model matrix, a colour and a uv transform.
const char* shapeVertex();
const char* shapeFragment();
// Outline shells: placed as shapes but a little further back, in the instance's colour as it is.
const char* outlineVertex();
const char* outlineFragment();
// A terrain: layers blended by its weight map.
const char* terrainVertex();
const char* terrainFragment();
// The sky behind everything, from one full-screen triangle.
const char* skyVertex();
const char* skyFragment();

}  // namespace scene_shaders

// Where a program keeps the lighting uniforms.
class LightingUniforms {
public:
    void locate(const ShaderProgram& program);
    // For the bound program.
    void set(const SceneLighting& lighting, const Vector3& cameraPosition) const;

private:
    GLint cameraPosition_ = -1;
    GLint ambientSky_ = -1, ambientEquator_ = -1, ambientGround_ = -1;
    GLint sunCount_ = -1, sunDirection_ = -1, sunColor_ = -1;
    GLint lampCount_ = -1, lampPositionRange_ = -1, lampColor_ = -1, lampSpot_ = -1;
    GLint fog_ = -1, fogLinear_ = -1, fogColor_ = -1;
};

}  // namespace kz
