#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/matrix4x4.h"
#include "platform/core/vector4.h"
#include "platform/render/gl/primitive_mesh.h"

namespace kz {

// One instance of a shape, as the instance buffer holds it. The vertex shader
// reads the placement as instance attributes; the fragment shader reads the
// rest through a texture buffer over the same store, so that none of it
// passes through the (single-threaded on a software rasteriser) vertex stage.
struct InstanceData {
    // For the vertex shader.
    Vector4 modelRows[3];      // the affine model matrix, by rows
    Vector4 normalColumns[3];  // xyz: the normal matrix by columns (w unused)
    // For the fragment shader: kSurfaceTexels texels from kFirstSurfaceTexel.
    Color color;
    Vector4 uvTransform;  // xy tiling, zw offset
    Vector4 lamps;        // x how many reach the shape, y which (LampList), zw unused

    static constexpr int kPlacementVectors = 6;
    static constexpr int kTexels = 9;
    static constexpr int kFirstSurfaceTexel = 6;

    // The normal matrix is the model's cofactor matrix, signed so that normals
    // point out of mirrored shapes too: right under any scale, even a zero one
    // (a plane flattened to nothing still faces up), and worked out once per
    // shape rather than once per vertex.
    static InstanceData make(const Matrix4x4& model, const Color& color, const Vector4& uvTransform);
    Vector3 transformPoint(const Vector3& p) const;
    Vector3 transformNormal(const Vector3& n) const;  // not normalised
};

// What has to change between two draws: the mesh, the texture and the
// fixed-function state. Keys sort into draw order: opaque before
// see-through, then by mesh and texture.
struct BatchKey {
    PrimitiveType primitive = PrimitiveType::Cube;
    MeshDetail detail = MeshDetail::Fine;
    uint32_t texture = 0;      // the renderer's texture id
    bool transparent = false;  // drawn after every opaque shape, blended, far to near
    bool mirrored = false;     // an odd number of negative scales turns the winding over

    uint64_t packed() const;
    friend bool operator==(const BatchKey& a, const BatchKey& b) { return a.packed() == b.packed(); }
};

// One instanced draw: `count` instances from `first` in the sorted instance list.
struct Batch {
    BatchKey key;
    uint32_t first = 0;
    uint32_t count = 0;
};

// Collects a frame's instances and groups them into as few draws as the keys
// allow. Opaque instances are ordered near to far inside a draw (so the depth
// test rejects hidden pixels early), see-through ones far to near. Keeps its
// storage from frame to frame: after the first frames nothing is allocated.
class InstanceBatcher {
public:
    void clear();
    // `depth`: distance from the camera, for the order inside a draw.
    void add(const BatchKey& key, float depth, const InstanceData& instance);
    // What was added, by order of adding, until finish().
    InstanceData& added(size_t index) { return added_[index]; }
    // Sorts and groups what was added since clear().
    void finish();

    // Valid after finish().
    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<InstanceData>& instances() const { return sorted_; }
    size_t size() const { return added_.size(); }

private:
    struct Entry {
        uint64_t packed;
        float order;
        uint32_t index;
        BatchKey key;
    };
    std::vector<InstanceData> added_;
    std::vector<Entry> entries_;
    std::vector<InstanceData> sorted_;
    std::vector<Batch> batches_;
};

}  // namespace kz
