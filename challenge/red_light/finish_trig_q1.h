#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "player/third_person_controller.h"

// The red light's finish line, on a trigger volume: a bot tagged "bot" that crosses it is safe for the rest
// of the race; the player's "Player1" collider crossing it finishes the race for the player.
class FinishTrigQ1 : public kz::Behaviour {
public:
    kz::Ref<ThirdPersonController> controller;  // scene-set: the player, stopped on crossing

    void onTriggerEnter(kz::Collider& other) override;
};
KZ_FIELDS(FinishTrigQ1, controller)
