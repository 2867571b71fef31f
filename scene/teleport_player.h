#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

// Places the player at a marker when the scene starts: its position, then its
// rotation (a Trevik player's yaw goes through the player).
class teleportPlayer : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> player;
    kz::Ref<kz::GameObject> pointTransform;

    void start() override;
};
KZ_FIELDS(teleportPlayer, player, pointTransform)
