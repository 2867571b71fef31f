#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"

// The player's pie in pie-ball, on the player's trigger volume tagged "Player1": touching a pie takes it into
// the hand, one at a time, and a goal zone takes it from there (see triggerGoal).
class DiduGameBall : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> pieHand;  // scene-set: the pie shown in the player's hand
    bool isgive = false;              // carrying a pie

    void start() override;
    void onTriggerEnter(kz::Collider& other) override;

    // The carried pie went into a goal.
    void goal();
};
KZ_FIELDS(DiduGameBall, pieHand, isgive)
KZ_OPS(DiduGameBall, goal)
