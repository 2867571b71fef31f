#include "shell/skins_chek_p.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/store.h"
#include "shell/keys.h"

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
    if (parts.empty()) {
        dress(gameObject());
        return;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i]) {
            dress(*parts[i]);
        } else if (!warnedEmptyPart_) {
            warnedEmptyPart_ = true;
            kz::Log::warning("shop", "\"" + kz::World::pathOf(gameObject()) + "\": SkinsChekP.parts[" +
                                         std::to_string(i) + "] names no object; that part keeps its look");
        }
    }
}

// The skin is the whole look of what it covers, so the part's own tint goes to white.
void SkinsChekP::dress(const kz::GameObject& part) const {
    // A part may be made of several shapes, each with its own renderer.
    for (kz::MeshRenderer* renderer : part.getComponentsInChildren<kz::MeshRenderer>(true))
        for (kz::Material& material : renderer->materials) {
            material.mainTexture = skins[index];
            material.color = kz::Color::white();
        }
}
