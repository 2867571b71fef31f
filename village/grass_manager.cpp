/*
 * Counts painted patches and finishes the quest through QuestManager when the target is reached.
 * questStart() readies the patches, and cleanQuest() resets the count and its label.
 */
#include "village/grass_manager.h"

#include "platform/core/color.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "shell/panel_helpers.h"
#include "village/quest_manager.h"
#include "village/quest_pieces.h"
#include "village/quest_tags.h"

void GrassManager::awake() {
    instance = this;
}

void GrassManager::grassAdd() {
    ++grassCount;
    showNumber(text_count, grassCount);
    playOwnSound(*this);
    if (targetReached(grassCount, kTarget)) QuestManager::finishFrom(*this);
}

void GrassManager::questStart() {
    // Starts from an empty list so a repeated quest does not hold its patches twice; cleanQuest()
    // leaves the old list in place until then.
    grassobj.clear();
    for (kz::GameObject* patch : gameObject().world().findGameObjectsWithTag(QuestTags::kGrassPatch)) {
        grassobj.emplace_back(patch);
        setBoxCollider(*patch, true);
        if (kz::MeshRenderer* look = patch->getComponent<kz::MeshRenderer>())
            look->material().color = kz::Color::black();
    }
}

void GrassManager::cleanQuest() {
    grassCount = 0;
    showNumber(text_count, grassCount);
}
