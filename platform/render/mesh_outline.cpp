/*
 * Registers outlines with the RenderSystem, finds the one that applies to an object by climbing
 * its parents, and reports a bad width at load.
 */
#include "platform/render/mesh_outline.h"

#include <string>

#include "platform/assets/field_context.h"
#include "platform/core/game_object.h"
#include "platform/render/render_system.h"

namespace kz {

void MeshOutline::onEnable() {
    gameObject().world().service<RenderSystem>().add(*this);
}

void MeshOutline::onDisable() {
    gameObject().world().service<RenderSystem>().remove(*this);
}

const MeshOutline* MeshOutline::runningOn(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* o = dynamic_cast<const MeshOutline*>(c.get()); o && o->isActiveAndEnabled()) return o;
    return nullptr;
}

const MeshOutline* MeshOutline::of(const GameObject& object) {
    if (!object.activeInHierarchy()) return nullptr;
    // Starts at the object itself, so its own running outline beats a parent's; a disabled one is
    // passed over for the next above.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const MeshOutline* o = runningOn(t->gameObject())) return o;
    return nullptr;
}

void MeshOutline::checkFields(const MeshOutline& outline, LoadContext& ctx) {
    // Negated so that NaN, which fails every comparison, is reported too.
    if (!(outline.width >= 0.0f))
        ctx.fieldError("width", "must be 0 or more pixels, got " + std::to_string(outline.width));
}

}  // namespace kz
