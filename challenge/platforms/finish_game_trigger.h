#pragma once

#include "challenge/platforms/platform_game.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"

// The course's finish, or with isdeath a death volume (the drop below the platforms), on a trigger volume:
// the player's "Player1" collider entering it wins or loses the course.
class FinishGameTrigger : public kz::Behaviour {
public:
    bool isdeath = false;              // scene-set: a death volume rather than the finish
    kz::Ref<PlatformGame> gameScript;  // scene-set

    void start() override;
    void onTriggerEnter(kz::Collider& other) override;
};
KZ_FIELDS(FinishGameTrigger, isdeath, gameScript)
