/*
 * Reads ground heights and layer weights from flat sample arrays, and checks those arrays at load.
 * SampleHeight turns a world position into fractions of the terrain's size, GetInterpolatedHeight
 * turns these into a grid cell and blends its four corners, and GetHeight fetches each corner and
 * scales it by size.y. Both arrays run along x fastest, then z; alphamaps hold one weight per
 * layer at each point.
 */
#include "platform/render/terrain.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/transform.h"

namespace kz {

namespace {
constexpr int kMaxHeightmapResolution = 4097;
constexpr int kMaxAlphamapResolution = 4096;
}  // namespace

float TerrainData::GetHeight(int x, int z) const {
    // Missing or mismatched samples read as flat ground at 0. The size match also keeps the
    // clamped index below inside the array.
    if (heights.empty() || heightmapResolution < 2 ||
        heights.size() != static_cast<size_t>(heightmapResolution) * heightmapResolution)
        return 0.0f;
    const int last = heightmapResolution - 1;
    return heights[static_cast<size_t>(std::clamp(z, 0, last)) * heightmapResolution +
                   std::clamp(x, 0, last)] *
           size.y;
}

float TerrainData::GetInterpolatedHeight(float x, float z) const {
    const int last = heightmapResolution - 1;
    if (last < 1) return 0.0f;
    const float gx = Mathf::Clamp01(x) * last;
    const float gz = Mathf::Clamp01(z) * last;
    // The low corner stops at last - 1 so that x0 + 1 is still a sample. With 5 samples, x = 1
    // gives gx = 4, x0 = 3 and fx = 1, which lands on the last one.
    const int x0 = std::min(static_cast<int>(gx), last - 1);
    const int z0 = std::min(static_cast<int>(gz), last - 1);
    const float fx = gx - x0;
    const float fz = gz - z0;
    const float near = Mathf::LerpUnclamped(GetHeight(x0, z0), GetHeight(x0 + 1, z0), fx);
    const float far = Mathf::LerpUnclamped(GetHeight(x0, z0 + 1), GetHeight(x0 + 1, z0 + 1), fx);
    return Mathf::LerpUnclamped(near, far, fz);
}

std::vector<float> TerrainData::GetAlphamapWeights(int x, int z) const {
    const size_t layers = terrainLayers.size();
    std::vector<float> weights(layers, 0.0f);
    if (layers == 0) return weights;
    const size_t res = static_cast<size_t>(std::max(alphamapResolution, 1));
    // Without a map of the right size the first layer covers the whole terrain.
    if (alphamaps.size() != res * res * layers) {
        weights[0] = 1.0f;
        return weights;
    }
    const int last = static_cast<int>(res) - 1;
    // On a 2 × 2 map with 3 layers, x = 1, z = 1 starts at (1 * 2 + 1) * 3 = 9 and copies weights
    // 9 to 11.
    const size_t at = (static_cast<size_t>(std::clamp(z, 0, last)) * res + std::clamp(x, 0, last)) * layers;
    std::copy_n(alphamaps.begin() + static_cast<std::ptrdiff_t>(at), layers, weights.begin());
    return weights;
}

std::vector<std::string> TerrainData::validate() const {
    std::vector<std::string> problems;
    if (!(size.x > 0.0f && size.y >= 0.0f && size.z > 0.0f))
        problems.push_back("size: width and length must be above 0 and the height 0 or more");
    // The sample count is compared only when the resolution is in range, so the int product in its
    // message, at most 4097 * 4097, cannot overflow.
    if (heightmapResolution < 2 || heightmapResolution > kMaxHeightmapResolution)
        problems.push_back("heightmapResolution: " + std::to_string(heightmapResolution) + " is not in 2.." +
                           std::to_string(kMaxHeightmapResolution));
    else if (!heights.empty() &&
             heights.size() != static_cast<size_t>(heightmapResolution) * heightmapResolution)
        problems.push_back("heights: " + std::to_string(heights.size()) + " samples, expected " +
                           std::to_string(heightmapResolution) + " × " + std::to_string(heightmapResolution) +
                           " = " + std::to_string(heightmapResolution * heightmapResolution));
    for (size_t i = 0; i < heights.size(); ++i)
        if (!(heights[i] >= 0.0f && heights[i] <= 1.0f)) {
            problems.push_back("heights[" + std::to_string(i) + "]: " + std::to_string(heights[i]) +
                               " is outside [0, 1]");
            // Only the first bad sample, NaN included, is reported; a large map could otherwise
            // give millions of messages.
            break;
        }
    if (alphamapResolution < 1 || alphamapResolution > kMaxAlphamapResolution) {
        problems.push_back("alphamapResolution: " + std::to_string(alphamapResolution) + " is not in 1.." +
                           std::to_string(kMaxAlphamapResolution));
    } else if (!alphamaps.empty()) {
        const size_t expected =
            static_cast<size_t>(alphamapResolution) * alphamapResolution * terrainLayers.size();
        if (alphamaps.size() != expected)
            problems.push_back(
                "alphamaps: " + std::to_string(alphamaps.size()) + " weights, expected " +
                std::to_string(alphamapResolution) + " × " + std::to_string(alphamapResolution) + " × " +
                std::to_string(terrainLayers.size()) + " layers = " + std::to_string(expected));
    }
    return problems;
}

bool FieldCodec<TerrainData>::load(TerrainData& f, const Value& v, LoadContext& ctx) {
    // The rules that span several fields are checked only once the fields themselves have loaded.
    if (!detail::loadStruct(typeInfoOf<TerrainData>(), &f, v, ctx)) return false;
    const std::vector<std::string> problems = f.validate();
    for (const std::string& p : problems) ctx.error(p);
    return problems.empty();
}

float Terrain::SampleHeight(const Vector3& worldPosition) const {
    // Only the terrain's position counts, not its rotation or scale, and the result is measured
    // from the terrain's own y. With the terrain at x = 100 and size.x = 200, world x = 150 gives
    // the fraction 0.25; positions beyond the edge take the edge's height.
    const Vector3 local = worldPosition - transform().position();
    if (!(terrainData.size.x > 0.0f && terrainData.size.z > 0.0f)) return 0.0f;
    return terrainData.GetInterpolatedHeight(local.x / terrainData.size.x, local.z / terrainData.size.z);
}

}  // namespace kz
