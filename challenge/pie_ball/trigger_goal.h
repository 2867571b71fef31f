#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/physics/collider.h"

// A pie-ball goal zone, on a trigger volume: a bot ("bot") or the player ("Player1") that runs in carrying a
// pie scores here for the team the zone counts for, whichever team the carrier plays in.
class triggerGoal : public kz::Behaviour {
public:
    bool goal1 = false;  // scene-set: a goal here scores for the player's team
    bool goal2 = false;  // scene-set: a goal here scores for the other team

    void onTriggerEnter(kz::Collider& other) override;

private:
    void score() const;
};
KZ_FIELDS(triggerGoal, goal1, goal2)
