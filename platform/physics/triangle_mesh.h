#pragma once

#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/vector3.h"

namespace kz {

// A triangle list in local units: three indices into `vertices` per triangle.
// Scenes write {"vertices": [[x, y, z], ...], "triangles": [0, 1, 2, ...]}.
struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // What is wrong with the data ("triangles[4]: vertex 9 of 8"), or empty when it is usable.
    std::string problem() const;
};
KZ_FIELDS(TriangleMesh, vertices, triangles)

// Loads like any reflected struct, then refuses indices that point nowhere, so
// `kuzdra check` names the field instead of the game failing at run time.
template <>
struct FieldCodec<TriangleMesh> {
    static std::string label() { return "TriangleMesh"; }
    static bool load(TriangleMesh& f, const Value& v, LoadContext& ctx);
    static Value dump(const TriangleMesh& f, DumpContext& ctx) {
        return detail::dumpStruct(typeInfoOf<TriangleMesh>(), &f, ctx);
    }
    static void copy(TriangleMesh& d, const TriangleMesh& s, CopyContext&) { d = s; }
};

}  // namespace kz
