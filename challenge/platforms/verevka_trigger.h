#pragma once

#include "challenge/platforms/platform_game.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"

// The turning rope's hit volume, on the rope beside its trigger collider: the rope striking the player's
// "Player1" collider, or a part of the player the scene tags "pie", loses the course.
class VerevkaTrigger : public kz::Behaviour {
public:
    kz::Ref<PlatformGame> gameScript;  // scene-set

    void start() override;
    void onTriggerEnter(kz::Collider& other) override;
};
KZ_FIELDS(VerevkaTrigger, gameScript)
