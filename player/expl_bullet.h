#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/collision.h"
#include "player/warned_once.h"

// On a projectile that bursts: what it touches shows `explosion`.
class ExplBullet : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> explosion;  // shown on impact, usually a hidden child

    void onCollisionEnter(kz::Collision& collision) override;

private:
    WarnedOnce warned_;
};
KZ_FIELDS(ExplBullet, explosion)
