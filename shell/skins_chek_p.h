#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/texture.h"

// Dresses its own model in the chosen skin's texture.
class SkinsChekP : public kz::Behaviour {
public:
    static inline kz::Ref<SkinsChekP> instance;

    std::vector<kz::Texture> skins;  // scene-set: one texture per skin
    int index = 0;                   // the skin applied

    void awake() override;
    void start() override;
    void SkinUpdate();
};
KZ_FIELDS(SkinsChekP, skins, index)
KZ_OPS(SkinsChekP, SkinUpdate)
