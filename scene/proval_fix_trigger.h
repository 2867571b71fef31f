#pragma once

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "scene/tag_trigger.h"

// A net under the level: a player who falls into its volume is put back
// where the player stood when the scene started.
class ProvalFIXtrigger : public TagTrigger {
public:
    kz::Ref<kz::GameObject> player;  // the player's body
    kz::Vector3 posPlayer;           // its local position on the first frame
    ProvalFIXtrigger();

    void start() override;

protected:
    void entered(kz::Collider& other) override;
};
KZ_FIELDS(ProvalFIXtrigger, player, posPlayer)
