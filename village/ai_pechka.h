#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/nav/nav_mesh_agent.h"
#include "player/warned_once.h"
#include "village/nav_goal.h"

// The walking stove: roams between its points, drawing a new one at random each time it comes near the
// current one, never the point `waypoint_last`.
class AI_Pechka : public kz::Behaviour {
public:
    static constexpr float kArriveDistance = 5.0f;  // world units from the point

    std::vector<kz::Ref<kz::GameObject>> waypoints;  // scene-set
    int waypoint_index = 0;                          // the point it walks to
    float distCurrWayp = 0.0f;                       // distance to it
    int waypoint_last = 0;                           // scene-set: the point never drawn
    bool changeWayp = true;                          // one arrival draws one new point
    kz::Ref<kz::NavMeshAgent> nav;                   // scene-set

    void update() override;
    void randomizeWayp();

private:
    NavGoal goal_;
    WarnedOnce warned_;
};
KZ_FIELDS(AI_Pechka, waypoints, waypoint_index, distCurrWayp, waypoint_last, changeWayp, nav)
