#pragma once

#include "platform/core/matrix4x4.h"
#include "platform/core/vector3.h"
#include "platform/core/vector4.h"
#include "platform/render/gl/primitive_mesh.h"

namespace kz {

// The six planes of what a camera sees, from its view-projection matrix; the
// far plane is the camera's far clip.
class ViewFrustum {
public:
    ViewFrustum() = default;
    explicit ViewFrustum(const Matrix4x4& viewProjection);

    // False only when the ball lies wholly outside one plane.
    bool sees(const Vector3& centre, float radius) const;

private:
    Vector4 planes_[6];  // xyz inward normal (unit), w offset
};

// How big things look: pixels on screen per scene unit at a distance of one.
// `projection` is the camera's projection matrix, `viewportHeight` in pixels.
float pixelsPerUnit(const Matrix4x4& projection, float viewportHeight);
// Pixels across a ball of `radius` at `distance` (at any distance when orthographic).
float pixelsAcross(float radius, float distance, float pixelsPerUnitAtOne, bool orthographic);

// Shapes smaller than this on screen are not drawn.
inline constexpr float kMinPixels = 1.5f;
// The tessellation a round shape needs for its outline to stray no more than
// about two and a half pixels from a true circle: a ring of n sides strays
// r (1 - cos(180° / n)), so 6 sides serve up to 36 pixels across, 8 up to 64,
// 12 up to 140, and 24 beyond.
inline constexpr float kCoarsePixels = 36.0f;
inline constexpr float kMediumPixels = 64.0f;
inline constexpr float kFinePixels = 140.0f;
MeshDetail detailFor(float pixelsAcross);

}  // namespace kz
