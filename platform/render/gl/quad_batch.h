#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/core/color.h"
#include "platform/render/gl/shader_program.h"

namespace kz {

struct UiVertex {
    float x, y;  // Screen pixels from the lower-left corner
    float u, v;
    uint8_t r, g, b, a;
};

// The interface's quads for one frame in one vertex buffer, drawn in order
// with a draw call per run of quads on the same texture. Storage grows to the
// busiest frame and is kept, so steady frames do not allocate. Needs a
// current OpenGL 3.3 core context for its whole life.
class QuadBatch {
public:
    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    bool init(std::string& error);
    // Starts a frame on a screen of that size.
    void begin(int width, int height);
    // The quads after this sample `texture`: a distance field (the font atlas)
    // or a picture.
    void useTexture(GLuint texture, bool distanceField);
    // Four vertices to fill, drawn as the triangles (0, 1, 2) and (2, 3, 0).
    UiVertex* addQuad();
    // Draws what was added since begin() or the last flush(); returns the draw calls made.
    int flush();

    static void setColor(UiVertex& v, const Color& c);

private:
    struct Run {
        GLuint texture;
        bool distanceField;
        uint32_t firstQuad;
        uint32_t quads;
    };
    void reserveGpu(size_t quads);

    std::vector<UiVertex> vertices_;
    std::vector<Run> runs_;
    GLuint texture_ = 0;
    bool distanceField_ = true;
    int width_ = 1, height_ = 1;

    ShaderProgram program_;
    GLint screenUniform_ = -1;
    GLint fieldUniform_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t gpuQuads_ = 0;  // What the vertex and index buffers hold
};

}  // namespace kz
