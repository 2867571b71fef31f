#pragma once

#include "platform/core/vector3.h"
#include "platform/nav/nav_mesh_agent.h"

// Sends an agent to a point that its owner names every frame, planning a path only when the point has moved
// or the agent has lost its path (a disabled agent forgets it), not once a frame.
class NavGoal {
public:
    void follow(kz::NavMeshAgent& agent, const kz::Vector3& target);
    // The agent was disabled: the next follow plans again.
    void forget() { planned_ = false; }

private:
    kz::Vector3 target_;
    bool planned_ = false;
};
