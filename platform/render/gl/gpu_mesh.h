#pragma once

#include <cstddef>

#include <epoxy/gl.h>

#include "platform/render/gl/primitive_mesh.h"

namespace kz {

// A mesh in vertex and index buffers with its vertex array. Attributes 0..2
// are position, normal and uv; an instanced mesh also reads the placement of an
// InstanceData (3..8) per instance from a shared instance buffer. Needs a current context.
class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void upload(const MeshData& mesh);
    // Binds the vertex array; the instances of the next draw start at `firstInstance` of `buffer`.
    void bindInstanced(GLuint buffer, size_t firstInstance);
    void bind() const;
    void draw() const;
    void drawInstanced(GLsizei instances) const;
    GLsizei indexCount() const { return indexCount_; }

private:
    GLuint vertexArray_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
    bool instanced_ = false;
};

}  // namespace kz
