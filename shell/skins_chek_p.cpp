#include "shell/skins_chek_p.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/store.h"
#include "shell/keys.h"

void SkinsChekP::awake() {
    instance = this;
}

void SkinsChekP::start() {
    SkinUpdate();
}

void SkinsChekP::SkinUpdate() {
    index = kz::Store::current().getInt(Keys::kChosenSkin, 0);
    if (index < 0 || index >= static_cast<int>(skins.size())) {
        kz::Log::warning("shop", "\"" + kz::World::pathOf(gameObject()) +
                                     "\": SkinsChekP.skins has no texture " + std::to_string(index) +
                                     "; the model keeps its look");
        return;
    }
    // The model may be made of several parts, each with its own renderer.
    for (kz::MeshRenderer* renderer : gameObject().getComponentsInChildren<kz::MeshRenderer>(true))
        for (kz::Material& material : renderer->materials) material.mainTexture = skins[index];
}
