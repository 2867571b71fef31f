#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

// The secret ending of the drop-down's extra levels: above level 2 the secret object replaces the usual one.
class chekImbaEnding : public kz::Behaviour {
public:
    static constexpr int kHighestToggleLevel = 2;

    kz::Ref<kz::GameObject> cubeEnd;     // scene-set
    kz::Ref<kz::GameObject> cubeSecret;  // scene-set

    void start() override;
};
KZ_FIELDS(chekImbaEnding, cubeEnd, cubeSecret)
