/*
 * Finds the current world's settings through its RenderSystem, and turns a distance into a share
 * of fog by one of three curves.
 */
#include "platform/render/render_settings.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/render/render_system.h"

namespace kz {

RenderSettings* RenderSettings::active() {
    World* world = World::current();
    return world ? world->service<RenderSystem>().settings() : nullptr;
}

float RenderSettings::fogAmount(float distance) const {
    if (!fog) return 0.0f;
    const float d = std::max(distance, 0.0f);
    switch (fogMode) {
        case FogMode::Linear:
            // From 0 to 300, a distance of 75 gives 0.25. An end not beyond the start would divide
            // by zero or reverse the ramp, so fog then steps from none to full at the end
            // distance.
            return fogEndDistance > fogStartDistance
                       ? Mathf::Clamp01((d - fogStartDistance) / (fogEndDistance - fogStartDistance))
                       : (d >= fogEndDistance ? 1.0f : 0.0f);
        case FogMode::Exponential:
            return Mathf::Clamp01(1.0f - std::exp(-fogDensity * d));
        case FogMode::ExponentialSquared: {
            const float x = fogDensity * d;
            // Density 0.01 at distance 50 gives x = 0.5 and about 0.22 fog, against 0.39 in the
            // Exponential mode.
            return Mathf::Clamp01(1.0f - std::exp(-x * x));
        }
    }
    return 0.0f;
}

void RenderSettings::onEnable() {
    gameObject().world().service<RenderSystem>().add(*this);
}

void RenderSettings::onDisable() {
    gameObject().world().service<RenderSystem>().remove(*this);
}

}  // namespace kz
