#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/core/color.h"
#include "platform/render/gl/shader_program.h"
#include "platform/ui/rect.h"

namespace kz {

struct UiVertex {
    float x, y;  // Screen pixels from the lower-left corner
    float u, v;
    uint8_t r, g, b, a;
    uint8_t picture;  // 1: samples the picture texture, 0: the font atlas's distance field
    uint8_t unused[3];
};

// The interface's quads for one frame in one vertex buffer, drawn in order.
// Every quad samples either the font atlas (text, and plain colours through
// its solid texel) or a picture texture, both bound at once, so a new draw
// call starts only where the picture texture or the clip changes. Storage grows to the
// busiest frame and is kept, so steady frames do not allocate. Needs a
// current OpenGL 3.3 core context for its whole life.
class QuadBatch {
public:
    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // `atlas`: the font atlas, a one-channel distance field.
    bool init(GLuint atlas, std::string& error);
    // Starts a frame on a screen of that size.
    void begin(int width, int height);
    // Four vertices to fill, drawn as the triangles (0, 1, 2) and (2, 3, 0),
    // sampling the atlas, or the picture texture when `picture` is not 0.
    UiVertex* addQuad(GLuint picture = 0);
    // Quads added from now on show only inside `clip` (screen pixels; its
    // edges round to the nearest pixel edge), until clip(nullptr).
    void clip(const Rect* clip);
    // Draws what was added since begin() or the last flush(); returns the draw calls made.
    int flush();

    static void setColor(UiVertex& v, const Color& c);

private:
    // A scissor box in whole pixels; `on` false draws anywhere.
    struct Clip {
        bool on = false;
        GLint x = 0, y = 0;
        GLsizei width = 0, height = 0;
        friend bool operator==(const Clip&, const Clip&) = default;
    };
    struct Run {
        GLuint picture;  // 0 while none of its quads has used one
        uint32_t firstQuad;
        uint32_t quads;
        Clip clip;
    };
    void reserveGpu(size_t quads);

    std::vector<UiVertex> vertices_;
    std::vector<Run> runs_;
    int width_ = 1, height_ = 1;
    Clip clip_;

    ShaderProgram program_;
    GLint screenUniform_ = -1;
    GLuint atlas_ = 0;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t gpuQuads_ = 0;  // What the vertex and index buffers hold
};

}  // namespace kz
