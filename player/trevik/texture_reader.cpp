/*
 * Finds the ground texture at a ray hit. GetTextureFromRaycast tries the hit object's mesh
 * renderer first and falls back to its terrain, where the hit point is turned into an alpha-map
 * sample and the layer with the highest weight there wins.
 */
#include "player/trevik/texture_reader.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace Trevik {

namespace {

kz::GameObject* hitObject(const kz::RaycastHit& hit) {
    const kz::Collider* collider = hit.collider.get();
    return collider ? &collider->gameObject() : nullptr;
}

// Halves round to even, as the sample grid is addressed.
int sampleIndex(float local, float extent, int resolution) {
    // Negated so that a zero, negative or NaN extent gives sample 0 instead of going into the
    // division.
    if (!(extent > 0.0f)) return 0;
    // The first and last samples lie on the edges, hence resolution - 1. With 5 samples over an
    // extent of 100, 62.5 gives 2.5 and rounds to 2, while 87.5 gives 3.5 and rounds to 4.
    return static_cast<int>(std::nearbyint(local / extent * static_cast<float>(resolution - 1)));
}

}  // namespace

kz::Texture TextureReader::GetTextureFromRaycast(const kz::RaycastHit& hit) {
    kz::Texture texture = GetTextureFromRenderer(hit);
    // A renderer whose material has no main texture falls through to the terrain as well.
    return texture ? texture : GetTextureFromTerrain(hit);
}

kz::Texture TextureReader::GetTextureFromRenderer(const kz::RaycastHit& hit) {
    kz::GameObject* object = hitObject(hit);
    kz::MeshRenderer* renderer = object ? object->getComponent<kz::MeshRenderer>() : nullptr;
    return renderer ? renderer->material().mainTexture : kz::Texture();
}

kz::Texture TextureReader::GetTextureFromTerrain(const kz::RaycastHit& hit) {
    kz::GameObject* object = hitObject(hit);
    const kz::Terrain* terrain = object ? object->getComponent<kz::Terrain>() : nullptr;
    if (!terrain || terrain->terrainData.terrainLayers.empty()) return {};
    const kz::TerrainData& data = terrain->terrainData;
    const std::vector<float> weights = GetTextureValues(hit.point - object->transform().position(), data);
    size_t strongest = 0;
    // Only a strictly higher weight replaces the choice, so weights 0.4, 0.4, 0.2 keep layer 0. An
    // empty list also gives layer 0, and weights beyond the last layer are not looked at.
    for (size_t i = 1; i < weights.size() && i < data.terrainLayers.size(); ++i)
        if (weights[i] > weights[strongest]) strongest = i;
    return data.terrainLayers[strongest].diffuseTexture;
}

std::vector<float> TextureReader::GetTextureValues(kz::Vector3 terrainLocalPos,
                                                   const kz::TerrainData& terrainData) {
    const int resolution = terrainData.alphamapResolution;
    return terrainData.GetAlphamapWeights(sampleIndex(terrainLocalPos.x, terrainData.size.x, resolution),
                                          sampleIndex(terrainLocalPos.z, terrainData.size.z, resolution));
}

}  // namespace Trevik
