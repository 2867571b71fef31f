/*
 * Checks how terrain data turns grids of samples into heights and layer weights, and how scene
 * loading rejects grids of the wrong size. Heights are read either through a terrain placed in a
 * world, which takes world positions, or straight from the data with fractions of its extent. The
 * loading test goes the whole way from JSON text to a sampled height.
 */
#include <gtest/gtest.h>

#include "platform/assets/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/terrain.h"

namespace kz {
namespace {

// A 3 × 3 height field over a 20 × 10 × 20 terrain: a ridge along the middle column.
TerrainData ridge() {
    // Rows run along z and columns along x, so samples lie 10 units apart, and a stored height of
    // 1 means the full 10 units of size.y.
    TerrainData d;
    d.size = {20.0f, 10.0f, 20.0f};
    d.heightmapResolution = 3;
    d.heights = {0.0f, 1.0f, 0.0f,  //
                 0.0f, 1.0f, 0.0f,  //
                 0.0f, 0.5f, 0.0f};
    return d;
}

TEST(Terrain, SampleHeightInterpolatesBetweenSamplesFromTheTerrainsCorner) {
    World world;
    Terrain* t = world.createObject("Ground").addComponent<Terrain>();
    t->terrainData = ridge();
    t->transform().setPosition({100.0f, 5.0f, 100.0f});
    // World x and z are taken relative to the corner at (100, 100). The point (110, 115) is column
    // 1, row 1.5: halfway between 1.0 and 0.5 is 0.75, times 10 gives 7.5. The terrain's own y of
    // 5 is not part of the result.
    struct Case {
        Vector3 at;
        float height;
    };
    const Case cases[] = {
        {{110.0f, 0.0f, 100.0f}, 10.0f},  // on the ridge
        {{105.0f, 50.0f, 100.0f}, 5.0f},  // halfway down its side; the point's own height does not matter
        {{110.0f, 0.0f, 115.0f}, 7.5f},   // between a full and a half sample along z
        {{100.0f, 0.0f, 100.0f}, 0.0f},   // the corner
        {{90.0f, 0.0f, 100.0f}, 0.0f},    // off the edge: the edge's height
        {{110.0f, 0.0f, 130.0f}, 5.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(t->SampleHeight(c.at), c.height, 1e-4f) << c.at.x << ", " << c.at.z;
}

TEST(Terrain, AFlatTerrainWithNoHeightsIsAtZero) {
    TerrainData flat;
    EXPECT_EQ(flat.GetInterpolatedHeight(0.3f, 0.7f), 0.0f);
    EXPECT_TRUE(flat.validate().empty());
}

TEST(Terrain, AlphamapWeightsAreReadPerSampleInLayerOrder) {
    TerrainData d;
    d.terrainLayers.resize(2);
    EXPECT_EQ(d.GetAlphamapWeights(0, 0), (std::vector<float>{1.0f, 0.0f}))
        << "no alpha map: all the first layer";
    d.alphamapResolution = 2;
    d.alphamaps = {1, 0, 0.25f, 0.75f,  // row z = 0
                   0, 1, 0.5f,  0.5f};  // row z = 1
    // Weights of one sample lie together, and x runs faster than z: sample (1, 0) starts at index
    // (0 * 2 + 1) * 2 = 2, giving 0.25 and 0.75.
    EXPECT_EQ(d.GetAlphamapWeights(1, 0), (std::vector<float>{0.25f, 0.75f}));
    EXPECT_EQ(d.GetAlphamapWeights(0, 1), (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(d.GetAlphamapWeights(5, -3), (std::vector<float>{0.25f, 0.75f})) << "clamped into the grid";
}

TEST(Terrain, AGridOfTheWrongSizeIsAnErrorOfTheScene) {
    LogCapture quiet;
    World world;
    SceneLoader loader(world, "assets/templates");
    LoadedScene bad = loader.loadText(R"({"objects": [{"id": "ground", "components": [{"type": "Terrain",
        "fields": {"terrainData": {"heightmapResolution": 3, "heights": [0, 0.5, 1, 0],
                                   "terrainLayers": [{"diffuseTexture": "grass"}],
                                   "alphamapResolution": 2, "alphamaps": [1, 1, 1]}}}]}]})",
                                      "field.json");
    // Joined into one text so that the checks do not depend on whether the problems arrive as one
    // error or two.
    std::string all;
    for (const auto& e : bad.errors) all += e.format() + "\n";
    EXPECT_NE(all.find("field \"Terrain.terrainData\": heights: 4 samples, expected 3 × 3 = 9"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("alphamaps: 3 weights, expected 2 × 2 × 1 layers = 4"), std::string::npos) << all;

    LoadedScene good = loader.loadText(R"({"objects": [{"id": "ground", "components": [{"type": "Terrain",
        "fields": {"treeDistance": 150, "terrainData": {"size": [10, 2, 10], "heightmapResolution": 2,
                   "heights": [0, 1, 0, 1]}}}]}]})",
                                       "field.json");
    ASSERT_TRUE(good.ok()) << good.errors.front().format();
    const Terrain* t = good.roots.front()->getComponent<Terrain>();
    EXPECT_FLOAT_EQ(t->treeDistance, 150.0f);
    // Halfway between 0 and 1 along x is 0.5, times a height of 2 gives 1.
    EXPECT_NEAR(t->SampleHeight({5.0f, 0.0f, 5.0f}), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace kz
