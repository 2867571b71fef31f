#pragma once

#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/render/texture.h"

namespace kz {

// One ground texture of a terrain, blended in by the alpha map.
struct TerrainLayer {
    Texture diffuseTexture;
    Vector2 tileSize{15.0f, 15.0f};  // scene units one repeat of the texture covers
    Vector2 tileOffset{0.0f, 0.0f};
};
KZ_FIELDS(TerrainLayer, diffuseTexture, tileSize, tileOffset)

// The shape and paint of a terrain. Grids are rows along z, each row along x,
// with the first sample at the terrain's corner (its object's position).
struct TerrainData {
    Vector3 size{100.0f, 30.0f, 100.0f};  // width (x), greatest height (y), length (z), in scene units
    int heightmapResolution = 33;         // samples per side [Limit: 2..4097]
    std::vector<float> heights;           // resolution², each in [0, 1] of size.y; empty: flat at 0
    std::vector<TerrainLayer> terrainLayers;
    int alphamapResolution = 16;  // samples per side [Limit: 1..4096]
    std::vector<float>
        alphamaps;  // resolution² × layers: the weights of each sample in layer order; empty: all layer 0

    // Scene units above the terrain's corner at a grid sample (clamped into the grid).
    float GetHeight(int x, int z) const;
    // Between samples, at (x, z) in [0, 1] across the terrain, bilinear.
    float GetInterpolatedHeight(float x, float z) const;
    // The weight of every layer at one alpha-map sample (clamped into the grid), in layer order.
    std::vector<float> GetAlphamapWeights(int x, int z) const;

    // One message per inconsistency ("heights: 10 samples, expected 33 × 33 = 1089"); empty when sound.
    std::vector<std::string> validate() const;
};
KZ_FIELDS(TerrainData, size, heightmapResolution, heights, terrainLayers, alphamapResolution, alphamaps)

// Scenes get their terrain checked as they load: a grid of the wrong size is an error of the scene.
template <>
struct FieldCodec<TerrainData> {
    static std::string label() { return "TerrainData"; }
    static bool load(TerrainData& f, const Value& v, LoadContext& ctx);
    static Value dump(const TerrainData& f, DumpContext& ctx) {
        return detail::dumpStruct(typeInfoOf<TerrainData>(), &f, ctx);
    }
    static void copy(TerrainData& d, const TerrainData& s, CopyContext& ctx) {
        detail::copyStruct(typeInfoOf<TerrainData>(), &d, &s, ctx);
    }
};

// Ground with hills: a height field, painted layers and trees.
class Terrain : public Behaviour {
public:
    TerrainData terrainData;
    float treeDistance = 5000.0f;  // trees farther than this from the camera are not drawn
    bool drawTreesAndFoliage = true;

    // Height of the ground below (or above) a point of the scene, relative to
    // the terrain's position; points beyond the edges take the nearest edge.
    float SampleHeight(const Vector3& worldPosition) const;
};
KZ_FIELDS(Terrain, terrainData, treeDistance, drawTreesAndFoliage)

}  // namespace kz
