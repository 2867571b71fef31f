#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "player/warned_once.h"

// One copy of Zeruriz in the friend hunt: it roams between the waypoints (every object tagged "waypoint") on
// the navigation mesh, and is caught once when the player's "Player1" collider enters its trigger volume. A
// caught friend lies in its death pose, scores, pays and shows the pie, and is gone kLieTime later.
class AI_Zeruriz : public kz::Behaviour {
public:
    static constexpr float kWaypointReach = 5.0f;  // a waypoint closer than this is reached [world units]
    static constexpr float kLieTime = 3.0f;        // seconds of scaled time a caught friend stays

    std::vector<kz::Ref<kz::GameObject>> waypoints;  // found on the first frame
    int waypoint_index = 0;                          // the waypoint it heads for
    float distCurrWayp = 0.0f;                       // distance to it
    int waypoint_last = 0;                           // scene-set: the waypoint a new draw never picks
    kz::Ref<kz::GameObject> deathObj;                // scene-set: shown when caught
    bool changeWayp = true;                          // one arrival draws one new waypoint
    kz::Ref<kz::Animator> anim;                      // scene-set: states "walk" and "death"
    kz::Ref<kz::NavMeshAgent> nav;                   // scene-set (else the agent on its own object)

    void start() override;
    void update() override;
    void onTriggerEnter(kz::Collider& other) override;

    bool caught() const { return caught_; }

private:
    enum Problem { kNoWaypoints, kNoAgent, kBadWaypoint, kNoSpawner, kNoMoney, kNoAnimator };

    void caughtBy();
    kz::Routine destTimer();

    bool caught_ = false;
    WarnedOnce warned_;
};
KZ_FIELDS(AI_Zeruriz, waypoints, waypoint_index, distCurrWayp, waypoint_last, deathObj, changeWayp, anim, nav)
