/*
 * Prepares a terrain for drawing without calling OpenGL: one function samples the heights on a
 * square grid into vertices and triangles, the other packs the layer weights into bytes.
 */
#include "platform/render/gl/terrain_mesh.h"

#include <algorithm>

#include "platform/core/mathf.h"

namespace kz {

MeshData buildTerrainMesh(const TerrainData& data, int maxSide) {
    MeshData mesh;
    // At least 2 a side, because the step divides by side - 1. The inner std::max keeps the bounds
    // in order when `maxSide` is below 2.
    const int side = std::clamp(data.heightmapResolution, 2, std::max(maxSide, 2));
    const float step = 1.0f / static_cast<float>(side - 1);
    // Clamping lets the slopes below ask for neighbours beyond the edge and get the edge sample.
    const auto height = [&](int x, int z) {
        return data.GetInterpolatedHeight(static_cast<float>(std::clamp(x, 0, side - 1)) * step,
                                          static_cast<float>(std::clamp(z, 0, side - 1)) * step);
    };
    const float dx = data.size.x * step;
    const float dz = data.size.z * step;
    mesh.vertices.reserve(static_cast<size_t>(side) * side);
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            // The slope across the neighbouring samples (one-sided at the edges).
            const float sx = (height(x + 1, z) - height(x - 1, z)) /
                             (dx * static_cast<float>(std::min(x + 1, side - 1) - std::max(x - 1, 0)));
            // In the first row the lower neighbour is the row itself, so the difference spans one
            // step and is divided by dz; inside the grid it spans two.
            const float sz = (height(x, z + 1) - height(x, z - 1)) /
                             (dz * static_cast<float>(std::min(z + 1, side - 1) - std::max(z - 1, 0)));
            const Vector2 uv{static_cast<float>(x) * step, static_cast<float>(z) * step};
            mesh.vertices.push_back({{uv.x * data.size.x, height(x, z), uv.y * data.size.z},
                                     Vector3{-sx, 1.0f, -sz}.normalized(),
                                     uv});
        }
    mesh.indices.reserve(static_cast<size_t>(side - 1) * (side - 1) * 6);
    // Must match the order in which the vertices were added, row after row along z.
    const auto at = [side](int x, int z) { return static_cast<uint32_t>(z * side + x); };
    for (int z = 0; z + 1 < side; ++z)
        for (int x = 0; x + 1 < side; ++x)
            mesh.indices.insert(mesh.indices.end(), {at(x, z), at(x + 1, z), at(x, z + 1), at(x + 1, z),
                                                     at(x + 1, z + 1), at(x, z + 1)});
    return mesh;
}

TerrainWeights terrainWeights(const TerrainData& data) {
    TerrainWeights out;
    const size_t layers = data.terrainLayers.size();
    const size_t res = static_cast<size_t>(std::max(data.alphamapResolution, 1));
    // An alpha map of the wrong size is treated as none, leaving a single pixel.
    if (layers == 0 || data.alphamaps.size() != res * res * layers) {
        out.rgba = {255, 0, 0, 0};
        return out;
    }
    out.side = static_cast<int>(res);
    out.rgba.assign(res * res * 4, 0);
    // Only the drawn layers are copied, but the source still advances by all `layers` per sample.
    // A weight of 0.2 is stored as 51.
    const size_t drawn = std::min(layers, static_cast<size_t>(kTerrainMaxLayers));
    for (size_t sample = 0; sample < res * res; ++sample)
        for (size_t layer = 0; layer < drawn; ++layer)
            out.rgba[sample * 4 + layer] = static_cast<uint8_t>(
                Mathf::RoundToInt(Mathf::Clamp01(data.alphamaps[sample * layers + layer]) * 255.0f));
    return out;
}

}  // namespace kz
