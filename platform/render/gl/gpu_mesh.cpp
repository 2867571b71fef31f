/*
 * Keeps a mesh in one vertex and one index buffer, read through several vertex arrays that differ
 * only in where their instance data starts. upload creates the GL objects on its first call and
 * refills the same buffers on later ones, so it must come before any bind or draw. A draw uses the
 * vertex array left bound by bind or bindInstanced.
 */
#include "platform/render/gl/gpu_mesh.h"

#include <cstdint>
#include <string>

#include "platform/core/assertion.h"
#include "platform/render/gl/instance_batcher.h"

namespace kz {

namespace {

static_assert(sizeof(MeshVertex) == 8 * sizeof(float), "vertex buffer layout");
static_assert(sizeof(InstanceData) == InstanceData::kTexels * sizeof(Vector4), "instance buffer layout");

// The placement vectors of InstanceData, in order.
constexpr GLuint kFirstInstanceAttribute = 3;
constexpr GLuint kInstanceAttributes = InstanceData::kPlacementVectors;

const void* byteOffset(size_t bytes) {
    // With a buffer bound, glVertexAttribPointer takes its last argument as a byte offset into
    // that buffer, not as an address.
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes));
}

}  // namespace

GpuMesh::~GpuMesh() {
    if (vertexArrays_[0]) glDeleteVertexArrays(kVertexArrays, vertexArrays_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (indices_) glDeleteBuffers(1, &indices_);
}

void GpuMesh::upload(const MeshData& mesh) {
    if (!vertexArrays_[0]) {
        glGenVertexArrays(kVertexArrays, vertexArrays_);
        glGenBuffers(1, &vertices_);
        glGenBuffers(1, &indices_);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the bound vertex array, so one of the mesh's own is
    // bound first; otherwise it would land in whichever array was left bound.
    glBindVertexArray(vertexArrays_[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(MeshVertex);
    for (GLuint array : vertexArrays_) {
        glBindVertexArray(array);
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, uv)));
    }
    // Unbinding keeps later index buffer binds elsewhere from changing this mesh's last array.
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(mesh.indices.size());
}

void GpuMesh::bindInstanced(GLuint buffer, size_t firstInstance, int array) {
    if (array < 0 || array >= kVertexArrays) {
        Assertion::fail("render", "GpuMesh::bindInstanced: no vertex array " + std::to_string(array));
        // Once reported, a bad index falls back to array 0 so that the look-ups below stay in
        // range.
        array = 0;
    }
    glBindVertexArray(vertexArrays_[array]);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    constexpr GLsizei stride = sizeof(InstanceData);
    const size_t base = firstInstance * sizeof(InstanceData);
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
        const GLuint a = kFirstInstanceAttribute + i;
        // The enabling and the divisor stay in the vertex array, so once is enough; the pointers
        // are set on each call because the buffer and the start can change.
        if (!instanced_[array]) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        // OpenGL 3.3 draws have no first-instance argument, so the start goes into the pointer.
        // Attribute 5 (i = 2) reads 32 bytes into each record.
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(base + i * sizeof(Vector4)));
    }
    instanced_[array] = true;
}

void GpuMesh::bind() const {
    glBindVertexArray(vertexArrays_[0]);
}

void GpuMesh::draw() const {
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::drawInstanced(GLsizei instances) const {
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, instances);
}

}  // namespace kz
