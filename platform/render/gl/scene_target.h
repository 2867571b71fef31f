#pragma once

#include <epoxy/gl.h>

namespace kz {

// The 3D view's own framebuffer, for a quality preset that draws it at less than the window's
// resolution or with anti-aliasing: the scene goes into it, then is stretched onto the window's
// framebuffer, under the interface, which stays sharp at the window's resolution. Needs a current
// OpenGL 3.3 context for its whole life.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds a target of `width` × `height` pixels [Limit: > 0] with `samples` per pixel (0 for none;
    // more than the driver offers are cut to what it offers). False, with the window's framebuffer
    // still bound, when the view needs no target (a window of that size, no samples) or the driver
    // refuses one; the scene is then drawn straight to the window.
    bool bind(int width, int height, int samples, int windowWidth, int windowHeight);
    // Stretches what was drawn onto the window's framebuffer, `windowWidth` × `windowHeight`, and
    // leaves that bound. Only after bind() returned true.
    void present(int windowWidth, int windowHeight);

private:
    bool make(int width, int height, int samples);
    void release();

    GLuint frame_ = 0, colour_ = 0, depth_ = 0;
    // Multisampled pixels are resolved here first: a blit cannot resolve and stretch at once.
    GLuint resolveFrame_ = 0, resolveColour_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    int maxSamples_ = -1;   // what the driver offers; asked once
    bool refused_ = false;  // the driver refused a target once; never asked again
};

}  // namespace kz
