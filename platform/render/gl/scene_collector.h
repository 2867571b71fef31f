#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/matrix4x4.h"
#include "platform/core/vector3.h"
#include "platform/core/vector4.h"
#include "platform/render/gl/instance_batcher.h"
#include "platform/render/gl/scene_lighting.h"
#include "platform/render/gl/view_frustum.h"

namespace kz {

class Camera;
class MeshOutline;
class MeshRenderer;
class RenderSettings;
class Terrain;
class Texture;
class Transform;
class World;
struct FigurePose;

// Gives each texture the id draws are grouped by (the GL renderer's texture names).
class TextureIds {
public:
    virtual ~TextureIds() = default;
    virtual uint32_t idOf(const Texture& texture) = 0;
};

// What a camera sees of a world in one frame, ready to draw and free of GL:
// a walk of the hierarchy turns every enabled MeshRenderer on an active
// object into an instance (figures with an Animator posed on the way, see
// docs/characters.md), finds the lights and terrains, then picks the
// lighting and groups the instances into draws. A shape under a running
// MeshOutline also gets a shell: the same mesh grown by the outline's width
// (at the shape's distance) on every side, in the outline's colour, drawn
// after the opaque shapes from its inside faces only, so that it shows only
// around the shape's silhouette. Shapes outside the view or
// beyond the far clip, too small to see, or wholly in fog in front of the sky
// are left out. Never writes to the world. Keeps its storage between frames.
class SceneCollector {
public:
    struct View {
        Matrix4x4 viewProjection;
        Vector3 position;
        ViewFrustum frustum;
        float pixelsPerUnit = 1.0f;  // on screen, per scene unit at a distance of one
        bool orthographic = false;
        const RenderSettings* settings = nullptr;
        bool fogHides = false;  // shapes wholly in fog can be left out
        size_t maxInstances = SIZE_MAX;
        int lampsPerShape = kMaxLampsPerShape;  // the quality level's: each lamp is a loop a pixel
    };
    // `width` and `height` in pixels [Limit: > 0].
    static View viewOf(const Camera& camera, const RenderSettings& settings, int width, int height);

    struct TerrainItem {
        const Terrain* terrain;
        Vector3 origin;  // its corner in the world
    };

    void collect(World& world, const View& view, TextureIds& textures);

    const View& view() const { return view_; }
    const InstanceBatcher& draws() const { return batcher_; }
    // The outline shells: colour in InstanceData::color, keys never transparent.
    const InstanceBatcher& outlines() const { return outlines_; }
    const SceneLighting& lighting() const { return lighting_; }
    const std::vector<LightSample>& lights() const { return lights_; }
    const std::vector<TerrainItem>& terrains() const { return terrains_; }
    // Shapes and shells in view but past maxInstances, not drawn.
    size_t dropped() const { return dropped_; }

private:
    // `outline`: the running outline on or above the transform's parent.
    void visit(const Transform& transform, const Matrix4x4& parentWorld, const FigurePose* figure,
               const MeshOutline* outline);
    void addShape(const MeshRenderer& renderer, const Matrix4x4& world, const MeshOutline* outline);
    // The outline's shell of a shape added with `key`.
    void addShell(BatchKey key, float distance, const Matrix4x4& world, const Vector3& halfExtents,
                  const MeshOutline& outline);

    View view_;
    TextureIds* textures_ = nullptr;
    InstanceBatcher batcher_;
    InstanceBatcher outlines_;
    bool findOutlines_ = false;         // some outline runs in the world
    std::vector<Vector4> shapeBounds_;  // centre and radius of each instance added
    std::vector<LightSample> lights_;
    std::vector<TerrainItem> terrains_;
    SceneLighting lighting_;
    size_t dropped_ = 0;
};

}  // namespace kz
