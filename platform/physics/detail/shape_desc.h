#pragma once

#include <string>

#include "platform/core/vector3.h"

namespace kz {
struct HeightField;
struct TriangleMesh;
}  // namespace kz

namespace kz::detail {

enum class ShapeKind { Box, Sphere, Capsule, Mesh, Terrain };

// The shape a collider stands for, in its local units, before its transform's scale.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center;        // middle of the shape, local to the object (not used by meshes and terrains)
    Vector3 size;          // box edges; terrain width, height and length
    float radius = 0.0f;   // sphere, capsule
    float height = 0.0f;   // capsule, caps included
    int axis = 1;          // capsule: 0 x, 1 y, 2 z
    bool upright = false;  // keeps the world's up axis whatever the object's turn (the character capsule)
    const TriangleMesh* mesh = nullptr;
    const HeightField* heights = nullptr;

    bool operator==(const ShapeDesc&) const = default;
};

// A shape's measures in world units, the transform's scale applied.
struct ScaledShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 offset;       // from the object's position to the shape's origin, in the object's turned frame
    Vector3 halfExtents;  // box
    float radius = 0.0f;  // sphere, capsule
    float halfHeight = 0.0f;          // capsule: half the distance between its two ball centres
    int axis = 1;                     // capsule
    Vector3 scale{1.0f, 1.0f, 1.0f};  // mesh and terrain: the stretch of the local data
    // Terrain: the lowest and highest ground in world units above the object.
    float minHeight = 0.0f;
    float maxHeight = 0.0f;
};

// `scale` is the transform's lossyScale. Negative sizes count by their magnitude.
ScaledShape scaleShape(const ShapeDesc& desc, const Vector3& scale);

}  // namespace kz::detail

namespace kz::detail {

// Why a collider's data makes no shape ("mesh: triangles[4] ...", field first),
// or what is odd but usable; both empty for good data.
struct ShapeCheck {
    std::string error;
    std::string warning;
};
ShapeCheck checkShape(const ShapeDesc& desc);

}  // namespace kz::detail
