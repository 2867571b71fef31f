/*
 * Turns one source's shape into world-space triangles and appends them to the shared geometry. A
 * box passes on only its corners, since addBox orients the faces; planes and meshes share the
 * later steps, which correct the winding and report bad indices.
 */
#include "platform/nav/nav_mesh_source.h"

#include <array>
#include <utility>

#include "platform/core/transform.h"

namespace kz {

bool NavMeshSource::collect(NavMeshGeometry& geometry, std::string& error) const {
    const Transform& t = transform();
    const Vector3 half = size * 0.5f;
    if (shape == NavMeshSourceShape::Box) {
        std::array<Vector3, 8> corners;
        for (int i = 0; i < 8; ++i)
            corners[i] = t.TransformPoint(center + Vector3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                                           i & 4 ? half.z : -half.z));
        geometry.addBox(corners, walkable);
        return true;
    }

    std::vector<Vector3> world;
    std::vector<int> tris;
    if (shape == NavMeshSourceShape::Plane) {
        // With a positive size this order makes Cross(b - a, c - a) point to +y for both
        // triangles.
        for (const auto& [x, z] : {std::pair{-1, -1}, {-1, 1}, {1, 1}, {1, -1}})
            world.push_back(t.TransformPoint(center + Vector3(x * half.x, 0.0f, z * half.z)));
        tris = {0, 1, 2, 0, 2, 3};
    } else {
        world.reserve(vertices.size());
        for (const Vector3& v : vertices) world.push_back(t.TransformPoint(v));
        tris = triangles;
    }
    // A mirroring scale turns the winding over; turn it back.
    const Vector3 s = t.lossyScale();
    // Only an odd number of negative factors mirrors: (-1, 1, 1) swaps, while (-1, -1, 1) is a
    // half turn and doesn't. The loop passes over an incomplete last triple, which addTriangles
    // then refuses.
    if (s.x * s.y * s.z < 0.0f)
        for (size_t i = 0; i + 2 < tris.size(); i += 3) std::swap(tris[i + 1], tris[i + 2]);
    if (geometry.addTriangles(world, tris, walkable, error)) return true;
    error = "NavMeshSource.triangles: " + error;
    return false;
}

}  // namespace kz
