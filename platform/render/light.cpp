/*
 * Enters the light in its world's RenderSystem when enabled and takes it out when disabled.
 */
#include "platform/render/light.h"

#include "platform/core/game_object.h"
#include "platform/render/render_system.h"

namespace kz {

void Light::onEnable() {
    gameObject().world().service<RenderSystem>().add(*this);
}

void Light::onDisable() {
    gameObject().world().service<RenderSystem>().remove(*this);
}

}  // namespace kz
