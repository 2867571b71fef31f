#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

// The ending scene's rose check: a player who handed the roses over sees the secret end instead of the
// usual one.
class chekRoseEnding : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> cubeEnd;     // scene-set: the usual end
    kz::Ref<kz::GameObject> cubeSecret;  // scene-set: the secret end

    void start() override;
};
KZ_FIELDS(chekRoseEnding, cubeEnd, cubeSecret)
