/*
 * Builds terrain meshes and splat weights from small height fields and compares them with values
 * worked out by hand. ramp() supplies a sloped field for the vertex and normal tests, and the
 * resolution test overwrites its samples with a finer, level field. The weights test needs no
 * heights: it fills in layers and alphamaps alone and calls terrainWeights() directly.
 */
#include <gtest/gtest.h>

#include "platform/render/gl/terrain_mesh.h"

namespace kz {
namespace {

// A 5 × 5 field over 40 × 10 × 20, rising along x: 0, 0.25, 0.5, 0.75, 1 of the height.
TerrainData ramp() {
    TerrainData d;
    d.size = {40.0f, 10.0f, 20.0f};
    d.heightmapResolution = 5;
    // Samples go in row by row, x fastest, so sample (x, z) is heights[z * 5 + x]. The count has
    // to match heightmapResolution squared, here 25.
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x) d.heights.push_back(static_cast<float>(x) * 0.25f);
    return d;
}

TEST(TerrainMesh, OneVertexPerSampleAtItsHeightWithTwoTrianglesPerCell) {
    const TerrainData d = ramp();
    const MeshData mesh = buildTerrainMesh(d);
    ASSERT_EQ(mesh.vertices.size(), 25u);
    EXPECT_EQ(mesh.indices.size(), 4u * 4u * 6u);
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x) {
            const MeshVertex& v = mesh.vertices[static_cast<size_t>(z * 5 + x)];
            // Five samples span four cells, so the steps are 40 / 4 = 10 along x and 20 / 4 = 5
            // along z.
            EXPECT_FLOAT_EQ(v.position.x, 10.0f * static_cast<float>(x));
            EXPECT_FLOAT_EQ(v.position.z, 5.0f * static_cast<float>(z));
            EXPECT_FLOAT_EQ(v.position.y, d.GetHeight(x, z));
            EXPECT_FLOAT_EQ(v.uv.x, 0.25f * static_cast<float>(x));
            EXPECT_FLOAT_EQ(v.uv.y, 0.25f * static_cast<float>(z));
        }
}

TEST(TerrainMesh, NormalsLeanAwayFromTheRiseAndTrianglesFaceUp) {
    const MeshData mesh = buildTerrainMesh(ramp());
    // A rise of 2.5 over 10 along +x everywhere: the normal is (-0.25, 1, 0) normalised.
    const Vector3 expected = Vector3{-0.25f, 1.0f, 0.0f}.normalized();
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(v.normal.x, expected.x, 1e-5f);
        EXPECT_NEAR(v.normal.y, expected.y, 1e-5f);
        EXPECT_NEAR(v.normal.z, 0.0f, 1e-5f);
    }
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vector3& a = mesh.vertices[mesh.indices[i]].position;
        const Vector3& b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vector3& c = mesh.vertices[mesh.indices[i + 2]].position;
        // Seen from above, counter-clockwise on screen (the world is left-handed).
        EXPECT_LT(Vector3::Dot(Vector3::Cross(b - a, c - a), Vector3::up()), 0.0f) << "triangle " << i / 3;
    }
}

TEST(TerrainMesh, AFineHeightFieldIsDrawnOnACoarserGridAndAnEmptyOneFlat) {
    TerrainData fine = ramp();
    fine.heightmapResolution = 9;
    fine.heights.assign(81, 0.5f);
    const MeshData mesh = buildTerrainMesh(fine, 5);
    EXPECT_EQ(mesh.vertices.size(), 25u);
    EXPECT_FLOAT_EQ(mesh.vertices.back().position.x, 40.0f) << "still the whole terrain";
    // Vertex 12 is row 2, column 2, the middle of the 5 x 5 grid; half of the height 10 is 5.
    EXPECT_FLOAT_EQ(mesh.vertices[12].position.y, 5.0f);

    TerrainData flat;
    // The resolution is set but heights stays empty, so the builder has to supply zero heights
    // itself.
    flat.heightmapResolution = 3;
    for (const MeshVertex& v : buildTerrainMesh(flat).vertices) {
        EXPECT_EQ(v.position.y, 0.0f);
        EXPECT_EQ(v.normal, Vector3::up());
    }
}

TEST(TerrainMesh, WeightsCarryTheFirstFourLayersOrGiveTheFirstLayerEverything) {
    TerrainData d;
    d.terrainLayers.resize(5);
    d.alphamapResolution = 2;
    // Four texels of five weights each, the layers of one texel side by side.
    d.alphamaps = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f,  //
                   0.0f, 0.5f, 0.5f, 0.0f, 0.0f,  //
                   0.0f, 0.0f, 0.0f, 1.0f, 0.0f,  //
                   0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    const TerrainWeights w = terrainWeights(d);
    ASSERT_EQ(w.side, 2);
    // A weight of 0.5 becomes 127.5 and rounds up to 128. The last texel belongs wholly to the
    // fifth layer and stays all zero; its weights are not spread over the other four.
    const std::vector<uint8_t> expected = {255, 0, 0, 0, 0, 128, 128, 0, 0, 0, 0, 255, 0, 0, 0, 0};
    EXPECT_EQ(w.rgba, expected) << "the fifth layer is not drawn";

    d.alphamaps.clear();
    const TerrainWeights plain = terrainWeights(d);
    EXPECT_EQ(plain.side, 1);
    EXPECT_EQ(plain.rgba, (std::vector<uint8_t>{255, 0, 0, 0}));
}

}  // namespace
}  // namespace kz
