#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

// Shows the prepared object of the chosen skin and hides the others.
class SkinsChek : public kz::Behaviour {
public:
    static inline kz::Ref<SkinsChek> instance;

    std::vector<kz::Ref<kz::GameObject>> skins;  // scene-set: one object per skin

    void awake() override;
    void start() override;
    void SkinUpdate();
};
KZ_FIELDS(SkinsChek, skins)
KZ_OPS(SkinsChek, SkinUpdate)
