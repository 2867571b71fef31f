/*
 * Draws terrains with one shader program, keeping a mesh and a weight texture for each. After
 * init() has succeeded, a frame runs begin(), draw() for each terrain, then endFrame(). draw()
 * gets its GPU data from cachedFor(), which compares the terrain with copies of what it was last
 * built from and rebuilds only the part that differs.
 */
#include "platform/render/gl/terrain_renderer.h"

#include <algorithm>

#include "platform/render/gl/scene_lighting.h"
#include "platform/render/gl/terrain_mesh.h"
#include "platform/render/gl/texture_cache.h"

namespace kz {

namespace {
// The layers take texture units 0 to 3, so the weight map goes on the next one, 4.
constexpr GLint kWeightsUnit = kTerrainMaxLayers;
// A terrain with no layers is bare earth rather than white.
constexpr Color kBareGround{0.42f, 0.45f, 0.33f, 1.0f};
}  // namespace

// What a terrain's mesh and weight map were made from, to tell when to make them again.
struct TerrainRenderer::Cached {
    // Used only to compare addresses. Should another terrain turn up at the same address, the
    // comparisons of its contents still catch the difference.
    const Terrain* owner = nullptr;
    Vector3 size;
    int heightmapResolution = 0;
    // A full copy, so that heights edited in place are noticed; the price is a comparison on each
    // draw.
    std::vector<float> heights;
    int alphamapResolution = 0;
    std::vector<float> alphamaps;
    size_t layers = 0;

    GpuMesh mesh;
    GLuint weights = 0;
    // Set by cachedFor() and cleared by endFrame().
    bool drawn = false;

    ~Cached() {
        if (weights) glDeleteTextures(1, &weights);
    }
    bool shapeMatches(const TerrainData& d) const {
        return d.size == size && d.heightmapResolution == heightmapResolution && d.heights == heights;
    }
    bool paintMatches(const TerrainData& d) const {
        // Only the number of layers counts here, as draw() reads their textures and tiling afresh
        // each time.
        return d.alphamapResolution == alphamapResolution && d.terrainLayers.size() == layers &&
               d.alphamaps == alphamaps;
    }
};

// The constructor and destructor are defined here because std::unique_ptr needs the complete
// Cached to delete it.
TerrainRenderer::TerrainRenderer() = default;
TerrainRenderer::~TerrainRenderer() {
    if (layerSampler_) glDeleteSamplers(1, &layerSampler_);
}

bool TerrainRenderer::init(std::string& error) {
    if (!program_.build("terrain", scene_shaders::terrainVertex(), scene_shaders::terrainFragment(), error))
        return false;
    lighting_.locate(program_);
    viewProjection_ = program_.uniform("uViewProjection");
    origin_ = program_.uniform("uOrigin");
    tiling_ = program_.uniform("uLayerTiling");
    tint_ = program_.uniform("uTint");
    layerCount_ = program_.uniform("uLayerCount");
    // Ground seen at a glancing angle spans many mip levels; picking the
    // nearest level halves the texture reads of four layers at little cost.
    glGenSamplers(1, &layerSampler_);
    // A bound sampler overrides the texture's own settings, so the cache's textures need not be
    // altered for terrain.
    glSamplerParameteri(layerSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(layerSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(layerSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(layerSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // glUniform1i writes to the program in use, so this must come first. The unit numbers stay the
    // same, so setting them once is enough.
    program_.use();
    glUniform1i(program_.uniform("uWeights"), kWeightsUnit);
    // Raising kTerrainMaxLayers needs more names here, and more room than the four channels of the
    // weight map.
    const char* layerNames[kTerrainMaxLayers] = {"uLayer0", "uLayer1", "uLayer2", "uLayer3"};
    for (GLint i = 0; i < kTerrainMaxLayers; ++i) glUniform1i(program_.uniform(layerNames[i]), i);
    return true;
}

void TerrainRenderer::begin(const Matrix4x4& viewProjection, const SceneLighting& lighting,
                            const Vector3& cameraPosition) {
    // draw() does not set the view or lighting, so these values hold for the terrains drawn until
    // the next call.
    program_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.data());
    lighting_.set(lighting, cameraPosition);
}

TerrainRenderer::Cached& TerrainRenderer::cachedFor(const Terrain& terrain) {
    const TerrainData& data = terrain.terrainData;
    auto it = std::find_if(cache_.begin(), cache_.end(), [&](const auto& c) { return c->owner == &terrain; });
    if (it == cache_.end()) {
        cache_.push_back(std::make_unique<Cached>());
        // push_back may move the vector's storage, so the iterator is taken anew. The Cached
        // itself stays where it is on the heap.
        it = cache_.end() - 1;
        (*it)->owner = &terrain;
    }
    Cached& c = **it;
    // A built mesh has at least six indices, so a count of zero means nothing has been uploaded
    // yet.
    if (!c.mesh.indexCount() || !c.shapeMatches(data)) {
        c.mesh.upload(buildTerrainMesh(data));
        c.size = data.size;
        c.heightmapResolution = data.heightmapResolution;
        c.heights = data.heights;
    }
    if (!c.weights || !c.paintMatches(data)) {
        const TerrainWeights w = terrainWeights(data);
        // The texture name is kept when the paint changes; glTexImage2D replaces its size and
        // contents.
        if (!c.weights) glGenTextures(1, &c.weights);
        glBindTexture(GL_TEXTURE_2D, c.weights);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w.side, w.side, 0, GL_RGBA, GL_UNSIGNED_BYTE, w.rgba.data());
        // Repeating would blend in weights from the opposite edge along the border.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The texture has only level 0, so the filter must not ask for mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        c.alphamapResolution = data.alphamapResolution;
        c.alphamaps = data.alphamaps;
        c.layers = data.terrainLayers.size();
    }
    c.drawn = true;
    return c;
}

void TerrainRenderer::draw(const Terrain& terrain, const Vector3& origin, TextureCache& textures) {
    // Must come before the bindings below, since a rebuild binds the weight texture to whichever
    // unit is active.
    Cached& c = cachedFor(terrain);
    const std::vector<TerrainLayer>& layers = terrain.terrainData.terrainLayers;
    float tiling[kTerrainMaxLayers * 4] = {};
    for (GLint i = 0; i < kTerrainMaxLayers; ++i) {
        const bool present = static_cast<size_t>(i) < layers.size();
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        // Missing layers get the white texture, so no unit keeps one from an earlier draw.
        glBindTexture(GL_TEXTURE_2D, present ? textures.get(layers[i].diffuseTexture) : textures.white());
        glBindSampler(static_cast<GLuint>(i), layerSampler_);
        if (!present) continue;
        const TerrainLayer& l = layers[i];
        // Keeps a tile size of zero from dividing by zero.
        const Vector2 size{std::max(l.tileSize.x, 1e-3f), std::max(l.tileSize.y, 1e-3f)};
        // Stores the inverse size, then the offset in tiles: size 10 with offset 5 gives 0.1 and
        // 0.5.
        tiling[i * 4 + 0] = 1.0f / size.x;
        tiling[i * 4 + 1] = 1.0f / size.y;
        tiling[i * 4 + 2] = l.tileOffset.x / size.x;
        tiling[i * 4 + 3] = l.tileOffset.y / size.y;
    }
    glActiveTexture(GL_TEXTURE0 + kWeightsUnit);
    glBindTexture(GL_TEXTURE_2D, c.weights);
    glActiveTexture(GL_TEXTURE0);
    program_.use();
    glUniform4fv(tiling_, kTerrainMaxLayers, tiling);
    glUniform1i(layerCount_,
                static_cast<GLint>(std::min(layers.size(), static_cast<size_t>(kTerrainMaxLayers))));
    const Color tint = layers.empty() ? kBareGround : Color::white();
    glUniform3f(tint_, tint.r, tint.g, tint.b);
    glUniform3f(origin_, origin.x, origin.y, origin.z);
    c.mesh.bind();
    c.mesh.draw();
    // A sampler left bound would override the settings of textures that later drawing puts on
    // these units.
    for (GLuint i = 0; i < kTerrainMaxLayers; ++i) glBindSampler(i, 0);
}

void TerrainRenderer::endFrame() {
    // Erasing must come before the marks are cleared, or every terrain would go. One that misses a
    // frame is built again when next drawn.
    std::erase_if(cache_, [](const auto& c) { return !c->drawn; });
    for (auto& c : cache_) c->drawn = false;
}

}  // namespace kz
