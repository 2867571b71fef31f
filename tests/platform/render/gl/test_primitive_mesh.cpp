#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/mathf.h"
#include "platform/render/gl/primitive_mesh.h"

namespace kz {
namespace {

struct Shape {
    PrimitiveType type;
    MeshDetail detail;
};

std::string nameOf(const testing::TestParamInfo<Shape>& info) {
    static const char* kTypes[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    static const char* kDetails[] = {"Tiny", "Coarse", "Medium", "Fine"};
    return std::string(kTypes[static_cast<int>(info.param.type)]) +
           kDetails[static_cast<int>(info.param.detail)];
}

class PrimitiveMeshTest : public testing::TestWithParam<Shape> {
protected:
    MeshData mesh = buildPrimitiveMesh(GetParam().type, GetParam().detail);
};

TEST_P(PrimitiveMeshTest, FillsItsUnitBoxWithUnitNormalsAndUvsInRange) {
    const Vector3 half = primitiveHalfExtents(GetParam().type);
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : mesh.vertices) {
        lo = Vector3::Min(lo, v.position);
        hi = Vector3::Max(hi, v.position);
        EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-5f);
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
    // A ring of few sides falls short of the box between its corners, by at
    // most what a hexagon does: cos 30 degrees of the radius.
    const float shortfall = isRound(GetParam().type) ? 0.5f * (1.0f - std::cos(Mathf::PI / 6.0f)) : 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(hi[axis], half[axis] + 1e-5f) << "axis " << axis;
        EXPECT_GE(hi[axis], half[axis] - shortfall - 1e-5f) << "axis " << axis;
        EXPECT_NEAR(lo[axis], -hi[axis], 1e-5f) << "centred, axis " << axis;
    }
    EXPECT_NEAR(hi.x, half.x, 1e-5f) << "a ring's first corner lies on +x";
    EXPECT_NEAR(hi.y, half.y, 1e-5f);
}

// The renderer culls back faces: a triangle wound the wrong way would vanish
// from the front and show from inside.
TEST_P(PrimitiveMeshTest, EveryTriangleWindsCounterClockwiseOnScreenSeenFromItsFront) {
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_FALSE(mesh.indices.empty());
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[i + k], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(face.magnitude(), 0.0f) << "triangle " << i / 3 << " has no area";
        // Left-handed world: counter-clockwise on screen is clockwise by the right-hand rule.
        EXPECT_LT(Vector3::Dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
    }
}

TEST_P(PrimitiveMeshTest, NormalsPointOutOfTheShape) {
    // A flat shape has one front, drawn from both sides.
    if (isFlat(GetParam().type)) {
        for (const MeshVertex& v : mesh.vertices) EXPECT_EQ(v.normal, mesh.vertices.front().normal);
        return;
    }
    for (const MeshVertex& v : mesh.vertices) {
        // From the shape's axis (a capsule's or cylinder's spine, clamped to its body).
        Vector3 inside = Vector3::zero();
        if (GetParam().type == PrimitiveType::Capsule) inside.y = std::clamp(v.position.y, -0.5f, 0.5f);
        if (GetParam().type == PrimitiveType::Cylinder && std::abs(v.position.y) < 1.0f)
            inside.y = v.position.y;
        EXPECT_GT(Vector3::Dot(v.normal, v.position - inside), 0.0f);
    }
}

const Shape kShapes[] = {
    {PrimitiveType::Sphere, MeshDetail::Tiny},     {PrimitiveType::Capsule, MeshDetail::Tiny},
    {PrimitiveType::Cylinder, MeshDetail::Tiny},   {PrimitiveType::Sphere, MeshDetail::Coarse},
    {PrimitiveType::Sphere, MeshDetail::Medium},   {PrimitiveType::Sphere, MeshDetail::Fine},
    {PrimitiveType::Capsule, MeshDetail::Coarse},  {PrimitiveType::Capsule, MeshDetail::Fine},
    {PrimitiveType::Cylinder, MeshDetail::Coarse}, {PrimitiveType::Cylinder, MeshDetail::Fine},
    {PrimitiveType::Cube, MeshDetail::Fine},       {PrimitiveType::Plane, MeshDetail::Fine},
    {PrimitiveType::Quad, MeshDetail::Fine},
};
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest, testing::ValuesIn(kShapes), nameOf);

TEST(PrimitiveMesh, RoundShapesSpendFewerTrianglesAtCoarserDetail) {
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        const size_t tiny = buildPrimitiveMesh(type, MeshDetail::Tiny).indices.size();
        const size_t coarse = buildPrimitiveMesh(type, MeshDetail::Coarse).indices.size();
        const size_t medium = buildPrimitiveMesh(type, MeshDetail::Medium).indices.size();
        const size_t fine = buildPrimitiveMesh(type, MeshDetail::Fine).indices.size();
        EXPECT_LT(tiny, coarse);
        EXPECT_LT(coarse, medium);
        EXPECT_LT(medium, fine);
        EXPECT_TRUE(isRound(type));
    }
    // The box and the flat shapes are the same at any detail.
    EXPECT_EQ(buildPrimitiveMesh(PrimitiveType::Cube, MeshDetail::Coarse).vertices.size(), 24u);
    EXPECT_EQ(buildPrimitiveMesh(PrimitiveType::Cube, MeshDetail::Fine).indices.size(), 36u);
    EXPECT_EQ(buildPrimitiveMesh(PrimitiveType::Quad, MeshDetail::Fine).indices.size(), 6u);
}

TEST(PrimitiveMesh, ShapesMatchTheirCollidersAndFaceTheWayScenesExpect) {
    // A capsule is a 0.5 ball swept 1 unit along y: every point lies 0.5 from its spine.
    for (const MeshVertex& v : buildPrimitiveMesh(PrimitiveType::Capsule, MeshDetail::Fine).vertices) {
        const Vector3 spine{0.0f, std::clamp(v.position.y, -0.5f, 0.5f), 0.0f};
        EXPECT_NEAR(Vector3::Distance(v.position, spine), 0.5f, 1e-5f);
    }
    for (const MeshVertex& v : buildPrimitiveMesh(PrimitiveType::Sphere, MeshDetail::Medium).vertices)
        EXPECT_NEAR(v.position.magnitude(), 0.5f, 1e-5f);
    for (const MeshVertex& v : buildPrimitiveMesh(PrimitiveType::Plane, MeshDetail::Fine).vertices)
        EXPECT_EQ(v.normal, Vector3::up());
    // A quad faces a camera behind it, which looks along +z.
    const MeshData quad = buildPrimitiveMesh(PrimitiveType::Quad, MeshDetail::Fine);
    for (const MeshVertex& v : quad.vertices) EXPECT_EQ(v.normal, Vector3::back());
    // Its texture reads the right way round from there: u grows to the right (+x), v upwards.
    for (const MeshVertex& v : quad.vertices) {
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x + 0.5f);
        EXPECT_FLOAT_EQ(v.uv.y, v.position.y + 0.5f);
    }
}

}  // namespace
}  // namespace kz
