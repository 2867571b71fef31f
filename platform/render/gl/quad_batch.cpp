#include "platform/render/gl/quad_batch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/gl/font_atlas.h"

namespace kz {

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in float picture;
uniform vec2 screen;
out vec2 vUv;
out vec4 vColor;
out float vPicture;
void main() {
    vUv = uv;
    vColor = color;
    vPicture = picture;
    gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A distance field texel is 0.5 on the outline; coverage ramps across one
// screen pixel of it, whatever the scale, with the outline pushed out a
// quarter of a pixel so that small text keeps its weight. The field's change
// per screen pixel comes from how many texels a pixel spans, not from the
// field's own derivatives: those are flat across the ridge of a stem thinner
// than two pixels, which would turn the stem off. Both textures are read
// outside any branch, where the derivatives are defined.
const char* kFragmentShader = R"(#version 330 core
const float kEmbolden = 0.25;
in vec2 vUv;
in vec4 vColor;
in float vPicture;
uniform sampler2D atlas;
uniform sampler2D picture;
uniform float fieldPerTexel;
out vec4 fragColor;
void main() {
    float d = texture(atlas, vUv).r;
    vec2 texels = vUv * vec2(textureSize(atlas, 0));
    float texelsPerPixel = 0.5 * (length(dFdx(texels)) + length(dFdy(texels)));
    float perPixel = fieldPerTexel * texelsPerPixel;
    float coverage = clamp((d - 0.5) / max(perPixel, 1e-4) + 0.5 + kEmbolden, 0.0, 1.0);
    vec4 image = texture(picture, vUv);
    fragColor = vPicture > 0.5 ? image * vColor : vec4(vColor.rgb, vColor.a * coverage);
}
)";

constexpr size_t kFirstQuads = 1024;

uint8_t toByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

QuadBatch::~QuadBatch() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool QuadBatch::init(GLuint atlas, std::string& error) {
    if (!program_.build("ui", kVertexShader, kFragmentShader, error)) return false;
    atlas_ = atlas;
    screenUniform_ = program_.uniform("screen");
    program_.use();
    glUniform1i(program_.uniform("atlas"), 0);
    glUniform1i(program_.uniform("picture"), 1);
    // The glyphs' field falls from 1 to 0 over twice the spread, in texels.
    glUniform1f(program_.uniform("fieldPerTexel"), 0.5f / static_cast<float>(FontAtlas::kSpread));
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, picture)));
    reserveGpu(kFirstQuads);
    glBindVertexArray(0);
    vertices_.reserve(kFirstQuads * 4);
    runs_.reserve(16);
    return true;
}

void QuadBatch::reserveGpu(size_t quads) {
    if (quads <= gpuQuads_) return;
    gpuQuads_ = std::max(quads, gpuQuads_ * 2);
    std::vector<uint32_t> indices(gpuQuads_ * 6);
    for (size_t q = 0; q < gpuQuads_; ++q) {
        const auto v = static_cast<uint32_t>(q * 4);
        const uint32_t quad[6] = {v, v + 1, v + 2, v + 2, v + 3, v};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpuQuads_ * 4 * sizeof(UiVertex)), nullptr,
                 GL_STREAM_DRAW);
}

void QuadBatch::begin(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    vertices_.clear();
    runs_.clear();
    clip_ = {};
}

void QuadBatch::clip(const Rect* clip) {
    if (!clip) {
        clip_ = {};
        return;
    }
    // Pixels whose centres lie inside; a rectangle of negative size is flipped first.
    const float x0 = std::min(clip->x, clip->x + clip->width), x1 = std::max(clip->x, clip->x + clip->width);
    const float y0 = std::min(clip->y, clip->y + clip->height),
                y1 = std::max(clip->y, clip->y + clip->height);
    const auto edge = [](float v) { return static_cast<GLint>(std::lround(v)); };
    clip_ = {true, edge(x0), edge(y0), edge(x1) - edge(x0), edge(y1) - edge(y0)};
}

UiVertex* QuadBatch::addQuad(GLuint picture) {
    const auto quad = static_cast<uint32_t>(vertices_.size() / 4);
    if (runs_.empty() || runs_.back().clip != clip_ ||
        (picture && runs_.back().picture && runs_.back().picture != picture))
        runs_.push_back({picture, quad, 0, clip_});
    else if (picture)
        runs_.back().picture = picture;
    ++runs_.back().quads;
    vertices_.resize(vertices_.size() + 4);
    UiVertex* v = &vertices_[vertices_.size() - 4];
    for (int i = 0; i < 4; ++i) v[i].picture = picture ? 1 : 0;
    return v;
}

void QuadBatch::setColor(UiVertex& v, const Color& c) {
    v.r = toByte(c.r), v.g = toByte(c.g), v.b = toByte(c.b), v.a = toByte(c.a);
}

int QuadBatch::flush() {
    if (runs_.empty()) return 0;
    const size_t quads = vertices_.size() / 4;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    reserveGpu(quads);
    // Orphaned first, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpuQuads_ * 4 * sizeof(UiVertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
                    vertices_.data());

    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean cullFace = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends over; the frame's alpha stays opaque for screenshots.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width_, height_);
    program_.use();
    glUniform2f(screenUniform_, static_cast<float>(width_), static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);

    int calls = 0;
    for (const Run& run : runs_) {
        if (run.clip.on) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(run.clip.x, run.clip.y, run.clip.width, run.clip.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // A run without pictures samples the atlas there too; it is never shown.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, run.picture ? run.picture : atlas_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(run.firstQuad) * 6 * sizeof(uint32_t)));
        ++calls;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    if (depthTest) glEnable(GL_DEPTH_TEST);
    if (cullFace) glEnable(GL_CULL_FACE);
    vertices_.clear();
    runs_.clear();
    return calls;
}

}  // namespace kz
