#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/texture.h"

// Dresses its own model in the chosen skin's texture. Every figure the player plays has one, so the shop
// redresses them all rather than one instance.
class SkinsChekP : public kz::Behaviour {
public:
    std::vector<kz::Texture> skins;               // scene-set: one texture per skin
    std::vector<kz::Ref<kz::GameObject>> parts;   // scene-set: what the skin covers (with children); none: the whole model
    int index = 0;                                // the skin applied

    void start() override;
    void SkinUpdate();

private:
    void dress(const kz::GameObject& part) const;
    bool warnedEmptyPart_ = false;
};
KZ_FIELDS(SkinsChekP, skins, parts, index)
KZ_OPS(SkinsChekP, SkinUpdate)
