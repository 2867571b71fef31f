#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/nav/nav_mesh_agent.h"
#include "player/warned_once.h"
#include "village/nav_goal.h"

// A simple chaser: runs at the player, swings when it reaches them, and dies from one shot ("bullet"); a
// dead chaser lies still, ignores every touch and is gone 5 s later.
class AI_Simple : public kz::Behaviour {
public:
    static inline kz::Ref<AI_Simple> instance;
    static constexpr float kCorpseTime = 5.0f;  // seconds of scaled time from the shot to its removal
    // The "death" parameter's variants: [1, 3).
    static constexpr int kDeathVariantMin = 1, kDeathVariantEnd = 3;

    float dist = 0.0f;               // distance to the player
    kz::Ref<kz::GameObject> player;  // the object tagged "Player1", found on the first frame
    kz::Ref<kz::Animator> anim;      // scene-set: state "attack", int parameter "death"
    kz::Ref<kz::NavMeshAgent> nav;   // its own agent, found on the first frame
    bool death = false;              // shot

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(kz::Collider& other) override;

private:
    kz::Routine deathTimerMob();

    NavGoal goal_;
    WarnedOnce warned_;
};
KZ_FIELDS(AI_Simple, dist, player, anim, nav, death)
