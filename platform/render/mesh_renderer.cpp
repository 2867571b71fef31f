/*
 * Registers the renderer with its world's RenderSystem while enabled, and hands out its first
 * material.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/game_object.h"
#include "platform/render/render_system.h"

namespace kz {

Material& MeshRenderer::material() {
    // front() on an empty vector is undefined, so one must exist first.
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

void MeshRenderer::onEnable() {
    gameObject().world().service<RenderSystem>().add(*this);
}

void MeshRenderer::onDisable() {
    gameObject().world().service<RenderSystem>().remove(*this);
}

}  // namespace kz
