/*
 * Gathers triangles from meshes and boxes into shared vertex, index and flag lists. Each vertex
 * passes through addVertex, so the bounds also cover vertices that no triangle uses. The lists
 * stay in step: a triangle adds three indices and one flag.
 */
#include "platform/nav/nav_mesh_geometry.h"

namespace kz {

void NavMeshGeometry::addVertex(const Vector3& v) {
    // The first vertex seeds both bounds; merging it with their initial values could stretch the
    // box to a point nobody added.
    if (vertices_.empty()) {
        min_ = max_ = v;
    } else {
        min_ = Vector3::Min(min_, v);
        max_ = Vector3::Max(max_, v);
    }
    vertices_.push_back(v);
}

bool NavMeshGeometry::addTriangles(std::span<const Vector3> vertices, std::span<const int> triangles,
                                   bool walkable, std::string& error) {
    if (triangles.size() % 3 != 0) {
        error = "the triangle index count " + std::to_string(triangles.size()) + " is not a multiple of 3";
        return false;
    }
    // The checks finish before the first append, so a refused mesh leaves the lists and bounds
    // untouched.
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size()) {
            error = "triangle index [" + std::to_string(i) + "] = " + std::to_string(triangles[i]) +
                    " is out of range (" + std::to_string(vertices.size()) + " vertices)";
            return false;
        }
    // Taken before the vertices go in: with 8 already stored, local index 2 becomes 10.
    const int base = vertexCount();
    for (const Vector3& v : vertices) addVertex(v);
    for (int index : triangles) triangles_.push_back(base + index);
    walkable_.insert(walkable_.end(), triangles.size() / 3, walkable ? 1 : 0);
    return true;
}

void NavMeshGeometry::addBox(const std::array<Vector3, 8>& corners, bool walkable) {
    // Each face as two triangles of local corners; the winding is checked against
    // the centre below, so mirrored corners still face outwards.
    static constexpr int kFaces[12][3] = {
        {0, 2, 3}, {0, 3, 1},  // -z
        {4, 5, 7}, {4, 7, 6},  // +z
        {0, 4, 6}, {0, 6, 2},  // -x
        {1, 3, 7}, {1, 7, 5},  // +x
        {0, 1, 5}, {0, 5, 4},  // -y
        {2, 6, 7}, {2, 7, 3},  // +y
    };
    Vector3 center;
    for (const Vector3& c : corners) center += c;
    center /= 8.0f;
    const int base = vertexCount();
    for (const Vector3& c : corners) addVertex(c);
    for (const auto& face : kFaces) {
        int a = face[0], b = face[1], c = face[2];
        // Walkable surfaces need Cross(b - a, c - a) to point away from the inside.
        Vector3 normal = Vector3::Cross(corners[b] - corners[a], corners[c] - corners[a]);
        // From the box centre to the face's centre. For a unit box, face {0, 2, 3} has normal (0,
        // 0, -1) and this points to z = -0.5, so the dot is 0.5 and the order stays; mirrored in
        // x, the dot turns negative and b and c swap. A box with no thickness gives 0 on its flat
        // faces and keeps the table's order.
        Vector3 outwards = (corners[a] + corners[b] + corners[c]) / 3.0f - center;
        if (Vector3::Dot(normal, outwards) < 0.0f) std::swap(b, c);
        triangles_.insert(triangles_.end(), {base + a, base + b, base + c});
        walkable_.push_back(walkable ? 1 : 0);
    }
}

void NavMeshGeometry::addBox(const Vector3& center, const Vector3& size, bool walkable) {
    std::array<Vector3, 8> corners;
    const Vector3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i)
        corners[i] =
            center + Vector3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    addBox(corners, walkable);
}

}  // namespace kz
