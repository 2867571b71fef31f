/*
 * Builds the Bullet shape for a collider at its final size, choosing a maker by the kind of shape.
 * Primitives and meshes get their scale through their measures or vertices, while a terrain also
 * uses Bullet's local scaling for its grid spacing. Mesh and terrain shapes read their data
 * through plain pointers into the returned BuiltShape, so its arrays must stay unchanged for as
 * long as the shape is used.
 */
#include "platform/physics/detail/shape_builder.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/height_field.h"
#include "platform/physics/triangle_mesh.h"

namespace kz::detail {

namespace {
std::unique_ptr<btCollisionShape> makeBox(const Vector3& half) {
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // Bullet rounds a box's edges by its margin; a margin past the half size would turn it inside out.
    box->setMargin(std::min({box->getMargin(), half.x, half.y, half.z}));
    return box;
}

std::unique_ptr<btCollisionShape> makeCapsule(float radius, float halfHeight, int axis) {
    // Bullet measures a capsule between its ball centres, so the radius is not added. A radius and
    // half height of 0.5 give a length of 1 and a full height of 2.
    const float length = halfHeight * 2.0f;
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, length);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, length);
    return std::make_unique<btCapsuleShape>(radius, length);
}

void makeMesh(const TriangleMesh& mesh, const Vector3& scale, BuiltShape& out) {
    out.floats.reserve(mesh.vertices.size() * 3);
    for (const Vector3& v : mesh.vertices) {
        const Vector3 s = Vector3::Scale(v, scale);
        out.floats.insert(out.floats.end(), {s.x, s.y, s.z});
    }
    out.indices = mesh.triangles;
    // Takes pointers into both arrays, so they must be completely filled first; growing one later
    // could move its data.
    out.mesh = std::make_unique<btTriangleIndexVertexArray>(
        mesh.triangleCount(), out.indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh.vertices.size()), out.floats.data(), static_cast<int>(3 * sizeof(float)));
    // Building the shape also builds its search tree from the vertices, here with compressed
    // bounds.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
}

void makeTerrain(const HeightField& field, const ScaledShape& scaled, BuiltShape& out) {
    const int nx = field.resolutionX, nz = field.resolutionZ;
    // Heights are stored row by row with x running fastest: with nx = 3, the sample at x = 1, z =
    // 2 has index 7.
    out.floats.resize(static_cast<size_t>(nx) * static_cast<size_t>(nz));
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x)
            out.floats[static_cast<size_t>(z) * static_cast<size_t>(nx) + x] =
                field.at(x, z) * scaled.scale.y;
    auto terrain = std::make_unique<btHeightfieldTerrainShape>(nx, nz, out.floats.data(), scaled.minHeight,
                                                               scaled.maxHeight, 1, false);
    // nx samples span nx - 1 cells, so 101 samples over 100 units lie 1 apart. Both resolutions
    // must be at least 2. Height stays at 1 because the samples are already scaled.
    terrain->setLocalScaling(btVector3(scaled.scale.x / static_cast<float>(nx - 1), 1.0f,
                                       scaled.scale.z / static_cast<float>(nz - 1)));
    out.shape = std::move(terrain);
}
}  // namespace

// A mesh or terrain description must come with its data, which is read without a null test.
BuiltShape buildBulletShape(const ShapeDesc& desc, const ScaledShape& scaled) {
    BuiltShape out;
    switch (desc.kind) {
        case ShapeKind::Box:
            out.shape = makeBox(scaled.halfExtents);
            break;
        case ShapeKind::Sphere:
            out.shape = std::make_unique<btSphereShape>(scaled.radius);
            break;
        case ShapeKind::Capsule:
            out.shape = makeCapsule(scaled.radius, scaled.halfHeight, scaled.axis);
            break;
        case ShapeKind::Mesh:
            makeMesh(*desc.mesh, scaled.scale, out);
            break;
        case ShapeKind::Terrain:
            makeTerrain(*desc.heights, scaled, out);
            break;
    }
    return out;
}

}  // namespace kz::detail
