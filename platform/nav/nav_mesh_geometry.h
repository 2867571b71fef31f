#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/vector3.h"

namespace kz {

// The triangles a navigation mesh is baked from, in world space. Walkable
// triangles become floor where their slope allows; the others only block.
// Triangles face the side from which they are seen wound clockwise (the side an
// agent stands on).
class NavMeshGeometry {
public:
    // Appends a triangle mesh; false (and nothing added, `error` set) when an index
    // is out of range or the index count is not a multiple of 3.
    bool addTriangles(std::span<const Vector3> vertices, std::span<const int> triangles, bool walkable,
                      std::string& error);
    // A box from its 8 corners in world space; corner i is at the local corner
    // with +x when bit 0 is set, +y for bit 1 and +z for bit 2. Its faces point
    // outwards whatever the corners' handedness.
    void addBox(const std::array<Vector3, 8>& corners, bool walkable);
    // An axis-aligned box [world units].
    void addBox(const Vector3& center, const Vector3& size, bool walkable);

    bool empty() const { return triangles_.empty(); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(walkable_.size()); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Three vertex indices per triangle.
    const std::vector<int>& triangles() const { return triangles_; }
    // One flag per triangle: 1 walkable, 0 blocking.
    const std::vector<uint8_t>& walkable() const { return walkable_; }
    Vector3 boundsMin() const { return min_; }
    Vector3 boundsMax() const { return max_; }

private:
    void addVertex(const Vector3& v);

    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<uint8_t> walkable_;
    Vector3 min_;
    Vector3 max_;
};

}  // namespace kz
