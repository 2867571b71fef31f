#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

// Shows an object only below the hardest toggle level.
class GameCompleteChek : public kz::Behaviour {
public:
    static constexpr int kHardLevel = 2;

    kz::Ref<kz::GameObject> badCube;  // scene-set
    int sl = 0;

    void start() override;
};
KZ_FIELDS(GameCompleteChek, badCube, sl)
