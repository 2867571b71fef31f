/*
 * Paints the patch white through its renderer's material, then reports it to the scene's
 * GrassManager. A patch without a renderer is still counted, and a missing counter brings a
 * warning.
 */
#include "village/grass_trig_color.h"

#include "platform/core/color.h"
#include "platform/render/mesh_renderer.h"
#include "player/player_warning.h"
#include "village/grass_manager.h"
#include "village/quest_tags.h"

GrassTrigColor::GrassTrigColor() : QuestPieceTrigger(QuestTags::kBrush, kNoHide) {}

void GrassTrigColor::used(kz::Collider&) {
    if (kz::MeshRenderer* look = gameObject().getComponent<kz::MeshRenderer>())
        look->material().color = kz::Color::white();
    if (GrassManager* counter = GrassManager::instance.get())
        counter->grassAdd();
    else
        playerWarning(*this, "the patch was painted but the scene has no GrassManager");
}
