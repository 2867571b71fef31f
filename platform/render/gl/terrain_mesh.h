#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/gl/primitive_mesh.h"
#include "platform/render/terrain.h"

namespace kz {

// A terrain's ground as triangles in its own space (x and z from its corner,
// y the height), with uv running 0..1 across it. A height field finer than
// `maxSide` samples a side is drawn on a `maxSide` grid.
inline constexpr int kTerrainMaxSide = 257;
MeshData buildTerrainMesh(const TerrainData& data, int maxSide = kTerrainMaxSide);

// The alpha map as an RGBA image, one pixel per sample (rows along z from the
// first), holding the weights of the first four layers. With no alpha map
// the first layer covers everything.
struct TerrainWeights {
    int side = 1;
    std::vector<uint8_t> rgba;
};
TerrainWeights terrainWeights(const TerrainData& data);

// Layers beyond these are not drawn.
inline constexpr int kTerrainMaxLayers = 4;

}  // namespace kz
