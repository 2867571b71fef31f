/*
 * Checks that a mesh's indices form whole triangles over existing, finite vertices, both on
 * request and when the mesh is loaded.
 */
#include "platform/physics/triangle_mesh.h"

#include <cmath>

namespace kz {

std::string TriangleMesh::problem() const {
    if (triangles.size() % 3 != 0)
        return "triangles: " + std::to_string(triangles.size()) + " indices do not make whole triangles";
    // Valid indices run from 0 to one below the vertex count: with 4 vertices, index 4 is reported
    // as "vertex 4 of 4". A mesh with no triangles passes.
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size())
            return "triangles[" + std::to_string(i) + "]: vertex " + std::to_string(triangles[i]) + " of " +
                   std::to_string(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        if (!std::isfinite(vertices[i].x) || !std::isfinite(vertices[i].y) || !std::isfinite(vertices[i].z))
            return "vertices[" + std::to_string(i) + "]: not finite";
    return {};
}

bool FieldCodec<TriangleMesh>::load(TriangleMesh& f, const Value& v, LoadContext& ctx) {
    if (!detail::loadStruct(typeInfoOf<TriangleMesh>(), &f, v, ctx)) return false;
    // Runs after the fields are filled, so a false result can leave the bad data in f.
    if (std::string problem = f.problem(); !problem.empty()) {
        ctx.error(problem);
        return false;
    }
    return true;
}

}  // namespace kz
