#include <gtest/gtest.h>

#include "platform/render/gl/instance_batcher.h"

namespace kz {
namespace {

void expectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// An instance whose colour's red channel tags it, to follow it through the sort.
InstanceData tagged(float tag) {
    return InstanceData::make(Matrix4x4::identity(), Color(tag, 0.0f, 0.0f, 1.0f), Vector4(1, 1, 0, 0));
}

BatchKey key(PrimitiveType type, uint32_t texture, bool transparent = false) {
    BatchKey k;
    k.primitive = type;
    k.texture = texture;
    k.transparent = transparent;
    return k;
}

TEST(InstanceBatcher, OneDrawPerKeyOpaqueFirstNearToFarAndSeeThroughFarToNear) {
    InstanceBatcher b;
    for (int frame = 0; frame < 2; ++frame) {  // the second frame reuses the first one's storage
        b.clear();
        b.add(key(PrimitiveType::Cube, 1), 5.0f, tagged(1));
        b.add(key(PrimitiveType::Sphere, 1, true), 2.0f, tagged(2));
        b.add(key(PrimitiveType::Cube, 1), 1.0f, tagged(3));
        b.add(key(PrimitiveType::Cube, 2), 3.0f, tagged(4));
        b.add(key(PrimitiveType::Sphere, 1, true), 9.0f, tagged(5));
        b.add(key(PrimitiveType::Cube, 1), 3.0f, tagged(6));
        b.finish();

        ASSERT_EQ(b.batches().size(), 3u);
        ASSERT_EQ(b.instances().size(), 6u);
        EXPECT_FALSE(b.batches()[0].key.transparent);
        EXPECT_FALSE(b.batches()[1].key.transparent);
        EXPECT_TRUE(b.batches()[2].key.transparent) << "see-through shapes go last";
        uint32_t next = 0;
        for (const Batch& batch : b.batches()) {
            EXPECT_EQ(batch.first, next) << "draws cover the instances in order, without gaps";
            next += batch.count;
        }
        const auto tagAt = [&](size_t i) { return b.instances()[i].color.r; };
        // Cubes with texture 1, nearest first; then texture 2; then the spheres farthest first.
        const float expected[] = {3, 6, 1, 4, 5, 2};
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(tagAt(i), expected[i]) << "instance " << i;
    }
}

TEST(InstanceBatcher, KeysDifferingInAnyPartDrawApart) {
    const BatchKey base = key(PrimitiveType::Capsule, 7);
    BatchKey detail = base, texture = base, mirrored = base, transparent = base;
    detail.detail = MeshDetail::Coarse;
    texture.texture = 8;
    mirrored.mirrored = true;
    transparent.transparent = true;
    for (const BatchKey& other : {detail, texture, mirrored, transparent}) EXPECT_FALSE(other == base);
    EXPECT_TRUE(key(PrimitiveType::Capsule, 7) == base);
}

TEST(InstanceData, PlacesPointsAsTheModelMatrixDoes) {
    const Matrix4x4 model = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 0.5f, 3});
    const InstanceData d = InstanceData::make(model, Color::white(), Vector4(1, 1, 0, 0));
    for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{0.5f, -0.5f, 0.5f}, Vector3{-1, 2, 0.25f}})
        expectNear(d.transformPoint(p), model.MultiplyPoint3x4(p));
}

// The normal of a surface under a transform is the inverse transpose's, not the transform's own.
TEST(InstanceData, NormalsStayPerpendicularUnderStretchMirrorAndFlattening) {
    struct Case {
        const char* what;
        Matrix4x4 model;
    };
    const Case cases[] = {
        {"stretched and turned", Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 45, 0), {4, 1, 0.25f})},
        {"mirrored", Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {-1, 1, 1})},
        {"skewed by a stretched parent",
         Matrix4x4::Scale({3, 1, 1}) * Matrix4x4::Rotate(Quaternion::Euler(0, 0, 40))},
    };
    // A tangent plane of the unit sphere at a point: the normal must stay at right angles to it.
    const Vector3 n = Vector3{1, 2, 3}.normalized();
    const Vector3 t1 = Vector3::Cross(n, Vector3::up()).normalized();
    const Vector3 t2 = Vector3::Cross(n, t1);
    for (const Case& c : cases) {
        const InstanceData d = InstanceData::make(c.model, Color::white(), Vector4(1, 1, 0, 0));
        const Vector3 out = d.transformNormal(n).normalized();
        EXPECT_NEAR(Vector3::Dot(out, c.model.MultiplyVector(t1)), 0.0f, 1e-5f) << c.what;
        EXPECT_NEAR(Vector3::Dot(out, c.model.MultiplyVector(t2)), 0.0f, 1e-5f) << c.what;
        // And still outwards: on the same side as the point it sits on.
        EXPECT_GT(Vector3::Dot(out, c.model.MultiplyVector(n)), 0.0f) << c.what;
    }
    // A plane squashed to nothing along y still faces up.
    const InstanceData flat =
        InstanceData::make(Matrix4x4::Scale({10, 0, 10}), Color::white(), Vector4(1, 1, 0, 0));
    expectNear(flat.transformNormal(Vector3::up()).normalized(), Vector3::up());
}

}  // namespace
}  // namespace kz
