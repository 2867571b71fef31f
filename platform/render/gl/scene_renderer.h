#pragma once

#include <string>

namespace kz {

class World;

// Draws the 3D view of a world: the main camera's view of every renderer,
// lit by the scene's lights, into the current framebuffer. Needs a current
// OpenGL 3.3 core context for its whole life.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles shaders and makes the shape meshes; false with `error` set.
    bool init(std::string& error);
    // Clears to the camera's background (a dark default with no camera) and draws.
    void draw(World& world, int width, int height);
    // Draw calls issued by the last draw().
    int drawCalls() const { return drawCalls_; }

private:
    int drawCalls_ = 0;
};

}  // namespace kz
