#include "platform/render/gl/scene_renderer.h"

#include <epoxy/gl.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace kz {

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::init(std::string&) {
    return true;
}

void SceneRenderer::draw(World& world, int width, int height) {
    drawCalls_ = 0;
    glViewport(0, 0, width, height);
    Color background{0.08f, 0.08f, 0.1f, 1.0f};
    if (Camera* camera = world.service<RenderSystem>().mainCamera()) background = camera->backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace kz
