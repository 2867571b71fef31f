/*
 * Keeps an offscreen framebuffer in step with the requested size and sample count, and copies its
 * colour to the window. A frame calls bind(), draws, then calls present() if bind() returned true.
 * bind() rebuilds through make() when the size or samples change, and release() zeroes names and
 * sizes so that nothing stale is matched. After one failure refused_ stays set and later calls
 * return false.
 */
#include "platform/render/gl/scene_target.h"

#include <algorithm>
#include <cassert>

#include "platform/core/log.h"

namespace kz {

namespace {

// Judges whatever is bound to GL_FRAMEBUFFER, so it has to follow the attachments.
bool complete() {
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// The caller owns the renderbuffer, which is left bound.
GLuint storage(GLenum format, int width, int height, int samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return buffer;
}

}  // namespace

SceneTarget::~SceneTarget() {
    release();
}

bool SceneTarget::bind(int width, int height, int samples, int windowWidth, int windowHeight) {
    assert(width > 0 && height > 0);
    if (maxSamples_ < 0) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        maxSamples_ = static_cast<int>(most);
    }
    // Clamped before the comparison below: with a limit of 4, a request for 8 matches the stored 4
    // and the target isn't rebuilt each frame.
    samples = std::clamp(samples, 0, maxSamples_);
    if (refused_ || (samples == 0 && width == windowWidth && height == windowHeight)) return false;
    if ((width != width_ || height != height_ || samples != samples_) && !make(width, height, samples)) {
        Log::warning("render",
                     "no offscreen framebuffer for the quality preset; the scene is drawn at "
                     "the window's resolution without anti-aliasing");
        release();
        refused_ = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    // make() may leave the resolve framebuffer bound, so the one to draw into is bound here in
    // either case.
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    return true;
}

void SceneTarget::present(int windowWidth, int windowHeight) {
    GLuint source = frame_;
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFrame_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFrame_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel; otherwise, say 1280 × 720 onto 1920 × 1080, GL_LINEAR
    // smooths the stretch.
    const bool same = width_ == windowWidth && height_ == windowHeight;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The interface that follows draws into the whole window.
    glViewport(0, 0, windowWidth, windowHeight);
}

// Stores the size before the driver has agreed, so after false the caller must release(), or the
// sizes would describe a target that can't be used.
bool SceneTarget::make(int width, int height, int samples) {
    release();
    width_ = width, height_ = height, samples_ = samples;
    colour_ = storage(GL_RGBA8, width, height, samples);
    depth_ = storage(GL_DEPTH_COMPONENT24, width, height, samples);
    glGenFramebuffers(1, &frame_);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = complete();
    if (ok && samples > 0) {
        // The same size as the multisampled colour, as a resolving blit requires; no depth, since
        // present() copies colour alone.
        resolveColour_ = storage(GL_RGBA8, width, height, 0);
        glGenFramebuffers(1, &resolveFrame_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFrame_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour_);
        ok = complete();
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return ok;
}

// OpenGL ignores name 0 in both deletes, so this also clears a target that is half made or not
// made at all.
void SceneTarget::release() {
    const GLuint frames[] = {frame_, resolveFrame_};
    const GLuint buffers[] = {colour_, depth_, resolveColour_};
    glDeleteFramebuffers(2, frames);
    glDeleteRenderbuffers(3, buffers);
    frame_ = colour_ = depth_ = resolveFrame_ = resolveColour_ = 0;
    width_ = height_ = samples_ = 0;
}

}  // namespace kz
