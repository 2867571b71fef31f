#pragma once

#include <vector>

#include "platform/physics/physics.h"
#include "platform/render/terrain.h"
#include "platform/render/texture.h"

namespace Trevik {

// What ground a ray hit stands on, for footstep sounds by surface: the main
// texture of a renderer, or the strongest painted layer of a terrain. An empty
// texture when there is none.
class TextureReader {
public:
    static kz::Texture GetTextureFromRaycast(const kz::RaycastHit& hit);
    static kz::Texture GetTextureFromRenderer(const kz::RaycastHit& hit);
    static kz::Texture GetTextureFromTerrain(const kz::RaycastHit& hit);
    // The layer weights at the alpha-map sample nearest a point given
    // relative to the terrain's corner (clamped into the map).
    static std::vector<float> GetTextureValues(kz::Vector3 terrainLocalPos,
                                               const kz::TerrainData& terrainData);
};

}  // namespace Trevik
