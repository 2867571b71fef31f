#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "survival/nights/night_walker.h"

// Kuzdra in the nights: shown and hunting from midnight, he chases the player within his range for the day
// and otherwise wanders between the points tagged "waypoint". His touch is a hit of 1; a pie feeds his
// satiety bar, and when it comes full he rests for the day's rest time before he hunts again.
class AI99_Kuzdra : public NightWalker {
public:
    static constexpr float kWanderReach = 7.0f;
    static constexpr float kTouchDamage = 1.0f;

    bool death = false;
    kz::Ref<kz::Animator> anim;      // states "run" and "death"
    bool moveToPlayer = false;       // hunting; set at midnight by the clock
    kz::Ref<kz::Transform> player;
    float distPl = 0.0f;             // distance to the player, for the satiety bar
    float maxPlayerDist = 0.0f;      // hunting range, set per day by the clock

    void start() override;
    void update() override;
    void onTriggerEnter(kz::Collider& other) override;

    // Stops hunting and rests for the day's rest time; a rest already running starts over.
    void hitKuzdra();
    void deathAI();

private:
    kz::Routine timeReloadHungry();

    kz::RoutineHandle rest_;
};
KZ_FIELDS_BASE(AI99_Kuzdra, NightWalker, death, anim, moveToPlayer, player, distPl, maxPlayerDist)
KZ_OPS(AI99_Kuzdra, hitKuzdra, deathAI)
