#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/render/mesh_renderer.h"

namespace kz {

// One vertex of a drawn shape, laid out as the vertex buffer holds it.
struct MeshVertex {
    Vector3 position;
    Vector3 normal;  // unit, outwards
    Vector2 uv;
};

// Triangles seen from their front wind counter-clockwise on screen. The world
// is left-handed, so cross(b - a, c - a) of a front-facing triangle points
// away from its normal.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

// Round shapes come in four tessellations, for how big they look on screen.
enum class MeshDetail { Tiny, Coarse, Medium, Fine };
inline constexpr int kMeshDetailCount = 4;

// The built-in shapes, centred on the object:
//   Cube      1 × 1 × 1
//   Sphere    1 across
//   Capsule   1 across, 2 tall along y (the CapsuleCollider defaults)
//   Cylinder  1 across, 2 tall along y, flat caps
//   Plane     1 × 1 in x-z, facing +y
//   Quad      1 × 1 in x-y, facing -z (towards a camera behind it)
MeshData buildPrimitiveMesh(PrimitiveType type, MeshDetail detail);

// Whether the shape has its own tessellations (the others look the same at any detail).
bool isRound(PrimitiveType type);
// Flat shapes are seen from both sides.
bool isFlat(PrimitiveType type);
// Half the shape's extent along each local axis.
Vector3 primitiveHalfExtents(PrimitiveType type);

}  // namespace kz
