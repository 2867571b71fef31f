#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"

// Walks the object's NavMeshAgent round a loop of waypoints, counting each one
// it reaches.
class Patrol : public kz::Behaviour {
public:
    std::vector<kz::Ref<kz::Transform>> waypoints;  // scene-set; visited in order, then round again
    float arriveDistance = 0.5f;                    // this close to a waypoint counts as reached
    int index = 0;                                  // the waypoint it is heading for
    int reached = 0;                                // waypoints reached so far

    void start() override;
    void update() override;

private:
    void headFor(int waypoint);

    kz::Ref<kz::NavMeshAgent> agent_;
    bool heading_ = false;
};
KZ_FIELDS(Patrol, waypoints, arriveDistance, index, reached)
