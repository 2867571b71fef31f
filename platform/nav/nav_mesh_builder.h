#pragma once

#include <span>
#include <string>

#include "platform/core/vector3.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/nav/nav_mesh_geometry.h"

namespace kz {

// Makes navigation meshes. Failures return empty data with `error` saying why;
// nothing here logs, so callers can name the scene object or file concerned.
class NavMeshBuilder {
public:
    // Bakes walkable floor from triangles: voxelised, eroded by the agent radius,
    // split into convex polygons. Uses every setting.
    static NavMeshData Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                            std::string& error);

    // Takes convex polygons as they are, without a bake. `indices` lists each
    // polygon's vertex indices in turn, `polygonSizes` how many each has [>= 3];
    // either winding works. Polygons that share an edge (both its end vertices)
    // are connected. Vertices snap to a grid of cellSize and cellHeight; polygons
    // of more than 6 vertices are split. The agent settings are recorded for
    // agents; the slope and region settings do not apply.
    static NavMeshData FromPolygons(std::span<const Vector3> vertices, std::span<const int> indices,
                                    std::span<const int> polygonSizes, const NavMeshBuildSettings& settings,
                                    std::string& error);
};

}  // namespace kz
