/*
 * Turns a view-projection matrix into six planes that balls are tested against, and a ball's
 * radius and distance into a size in pixels, from which detailFor picks the tessellation.
 */
#include "platform/render/gl/view_frustum.h"

#include <algorithm>
#include <cmath>

namespace kz {

ViewFrustum::ViewFrustum(const Matrix4x4& m) {
    // Gribb and Hartmann: each plane is the last row plus or minus another.
    const Vector4 rows[4] = {m.GetRow(0), m.GetRow(1), m.GetRow(2), m.GetRow(3)};
    for (int i = 0; i < 3; ++i) {
        planes_[2 * i] = rows[3] + rows[i];
        planes_[2 * i + 1] = rows[3] - rows[i];
    }
    for (Vector4& p : planes_) {
        const float length = Vector3(p.x, p.y, p.z).magnitude();
        // With a unit normal the sum in sees() is a distance in scene units, comparable with
        // radius.
        if (length > 0.0f) p = p / length;
    }
}

bool ViewFrustum::sees(const Vector3& centre, float radius) const {
    for (const Vector4& p : planes_)
        if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) return false;
    return true;
}

float pixelsPerUnit(const Matrix4x4& projection, float viewportHeight) {
    return projection(1, 1) * viewportHeight * 0.5f;
}

float pixelsAcross(float radius, float distance, float pixelsPerUnitAtOne, bool orthographic) {
    // The floor keeps a zero or negative distance from dividing. Radius 0.5 at distance 10 with
    // 540 pixels per unit gives 54, which detailFor makes Coarse.
    return 2.0f * radius * pixelsPerUnitAtOne / (orthographic ? 1.0f : std::max(distance, 1e-3f));
}

MeshDetail detailFor(float pixelsAcross) {
    if (pixelsAcross >= kFinePixels) return MeshDetail::Fine;
    if (pixelsAcross >= kMediumPixels) return MeshDetail::Medium;
    return pixelsAcross >= kCoarsePixels ? MeshDetail::Coarse : MeshDetail::Tiny;
}

}  // namespace kz
