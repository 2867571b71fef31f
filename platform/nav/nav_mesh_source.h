#pragma once

#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/vector3.h"
#include "platform/nav/nav_mesh_geometry.h"

namespace kz {

enum class NavMeshSourceShape { Box, Plane, Mesh };
KZ_ENUM(NavMeshSourceShape, Box, Plane, Mesh)

// Geometry a NavMeshSurface bakes from, given in its object's space (moved,
// turned and scaled by the transform): floors that are walkable, walls and
// props that only block.
class NavMeshSource : public Behaviour {
public:
    NavMeshSourceShape shape = NavMeshSourceShape::Box;
    Vector3 center;                  // Of the box or plane, in the object's space
    Vector3 size{1.0f, 1.0f, 1.0f};  // Box edges; a plane uses x and z and faces up
    std::vector<Vector3> vertices;   // Mesh vertices, in the object's space
    // Mesh triangles, three vertex indices each, clockwise seen from the side agents stand on.
    std::vector<int> triangles;
    bool walkable = true;  // False: blocks agents but is never floor

    // Appends its triangles in world space; false (nothing added) with `error`
    // naming the field when the mesh is malformed.
    bool collect(NavMeshGeometry& geometry, std::string& error) const;
};
KZ_FIELDS(NavMeshSource, shape, center, size, vertices, triangles, walkable)

}  // namespace kz
