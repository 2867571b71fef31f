#pragma once

#include <cstddef>

#include <epoxy/gl.h>

#include "platform/render/gl/primitive_mesh.h"

namespace kz {

// A mesh in vertex and index buffers with its vertex arrays. Attributes 0..2
// are position, normal and uv; an instanced mesh also reads the placement of an
// InstanceData (3..8) per instance from a shared instance buffer. Each vertex
// array keeps its own instance binding, so that two passes drawing the mesh
// from different parts of the buffer each keep theirs from frame to frame:
// pointing one array back and forth makes a software rasteriser build its
// vertex code again every frame. Needs a current context.
class GpuMesh {
public:
    static constexpr int kVertexArrays = 2;

    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void upload(const MeshData& mesh);
    // Binds vertex array `array` [Limit: < kVertexArrays]; the instances of
    // the next draw start at `firstInstance` of `buffer`.
    void bindInstanced(GLuint buffer, size_t firstInstance, int array = 0);
    void bind() const;
    void draw() const;
    void drawInstanced(GLsizei instances) const;
    GLsizei indexCount() const { return indexCount_; }

private:
    GLuint vertexArrays_[kVertexArrays] = {};
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
    bool instanced_[kVertexArrays] = {};
};

}  // namespace kz
