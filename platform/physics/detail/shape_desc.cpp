/*
 * Turns a collider's local description into world-sized measures and judges whether that
 * description can make a shape at all. scaleShape applies the transform's scale by a different
 * rule for each kind, while checkShape looks only at the unscaled data and returns text instead of
 * logging or throwing. They share no state, but they agree on odd input: what checkShape merely
 * warns about, such as a negative size or an axis out of range, scaleShape turns into something
 * usable.
 */
#include "platform/physics/detail/shape_desc.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/height_field.h"
#include "platform/physics/triangle_mesh.h"

namespace kz::detail {

namespace {
Vector3 abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
}  // namespace

ScaledShape scaleShape(const ShapeDesc& desc, const Vector3& scale) {
    ScaledShape s;
    s.kind = desc.kind;
    // The clamp also keeps the mag lookups of the capsule case in bounds: an axis of 5 becomes 2,
    // the same value checkShape names in its warning.
    s.axis = std::clamp(desc.axis, 0, 2);
    const Vector3 mag = abs(scale);
    switch (desc.kind) {
        case ShapeKind::Box:
            // The offset keeps the sign of the scale while the extents drop it: a centre at x 1
            // under a scale of -2 lands at -2, but the box stays 2 times as wide.
            s.offset = Vector3::Scale(desc.center, scale);
            s.halfExtents = abs(Vector3::Scale(desc.size, scale)) * 0.5f;
            break;
        case ShapeKind::Sphere:
            s.offset = Vector3::Scale(desc.center, scale);
            // A ball can't stretch unevenly, so the largest axis wins: radius 0.5 under scale (1,
            // -3, 2) gives 1.5.
            s.radius = std::fabs(desc.radius) * std::max({mag.x, mag.y, mag.z});
            break;
        case ShapeKind::Capsule: {
            s.offset = Vector3::Scale(desc.center, scale);
            // The length follows the capsule's own axis and the radius the larger of the other
            // two. With axis 1, radius 0.5, height 2 and scale (1, 3, 2), along is 3 and across is
            // 2, so the radius is 1.
            const float along = mag[s.axis];
            const float across = std::max(mag[(s.axis + 1) % 3], mag[(s.axis + 2) % 3]);
            s.radius = std::fabs(desc.radius) * across;
            // The height includes the caps, so one radius comes off each half: 2 * 3 * 0.5 - 1 = 2
            // in the example above. A capsule shorter than its own diameter would go negative; it
            // stops at 0 and becomes a ball.
            s.halfHeight = std::max(std::fabs(desc.height) * along * 0.5f - s.radius, 0.0f);
            break;
        }
        case ShapeKind::Mesh:
            // The signs stay, so a negative scale mirrors the mesh; the terrain below uses
            // magnitudes instead.
            s.scale = scale;
            break;
        case ShapeKind::Terrain: {
            // The grid keeps its corner at the object and grows along +x, +y and +z.
            const Vector3 size = Vector3::Scale(abs(desc.size), mag);
            // Without samples both stay 0, which describes flat ground at the object's height.
            float lo = 0.0f, hi = 0.0f;
            if (desc.heights && !desc.heights->heights.empty()) {
                auto [minIt, maxIt] =
                    std::minmax_element(desc.heights->heights.begin(), desc.heights->heights.end());
                lo = *minIt * size.y;
                hi = *maxIt * size.y;
            }
            s.scale = size;
            s.minHeight = lo;
            s.maxHeight = hi;
            // The middle of the terrain's bounding box, not its corner. A size of (200, 20, 50)
            // with samples from 0.25 to 0.75 has ground from 5 to 15, so the offset is (100, 10,
            // 25).
            s.offset = {size.x * 0.5f, (lo + hi) * 0.5f, size.z * 0.5f};
            break;
        }
    }
    return s;
}

}  // namespace kz::detail

namespace kz::detail {

namespace {
bool finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool negative(const Vector3& v) {
    return v.x < 0.0f || v.y < 0.0f || v.z < 0.0f;
}
}  // namespace

ShapeCheck checkShape(const ShapeDesc& desc) {
    ShapeCheck check;
    // Tested for each kind. A later error replaces this one, so at most one error is reported,
    // though a warning can stand beside it.
    if (!finite(desc.center)) check.error = "center: not a finite position";
    switch (desc.kind) {
        case ShapeKind::Box:
            if (!finite(desc.size))
                check.error = "size: not finite";
            else if (negative(desc.size))
                check.warning = "size: negative edges; their lengths are used";
            break;
        case ShapeKind::Sphere:
        case ShapeKind::Capsule:
            // Non-finite values are ruled out first, and the chain ends at its first match: a
            // capsule with a negative radius and a bad axis warns only about the radius.
            if (!std::isfinite(desc.radius))
                check.error = "radius: not finite";
            else if (!std::isfinite(desc.height))
                check.error = "height: not finite";
            else if (desc.radius < 0.0f || desc.height < 0.0f)
                check.warning = desc.radius < 0.0f ? "radius: negative; its size is used"
                                                   : "height: negative; its size is used";
            else if (desc.kind == ShapeKind::Capsule && (desc.axis < 0 || desc.axis > 2))
                check.warning = "direction: " + std::to_string(desc.axis) +
                                " is not 0 (x), 1 (y) or 2 (z); using " +
                                std::to_string(std::clamp(desc.axis, 0, 2));
            break;
        case ShapeKind::Mesh:
            // problem() accepts a mesh without triangles, so emptiness needs its own test here.
            if (std::string problem = desc.mesh->problem(); !problem.empty())
                check.error = "mesh: " + problem;
            else if (desc.mesh->triangles.empty())
                check.error = "mesh: no triangles";
            break;
        case ShapeKind::Terrain:
            // Only width and length must be non-zero; a height of 0 passes and gives level ground.
            if (!finite(desc.size) || desc.size.x == 0.0f || desc.size.z == 0.0f)
                check.error = "size: the terrain needs a finite, non-zero width and length";
            else if (std::string problem = desc.heights->problem(); !problem.empty())
                check.error = "heightmap: " + problem;
            break;
    }
    return check;
}

}  // namespace kz::detail
