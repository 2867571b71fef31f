#include "village/nav_goal.h"

void NavGoal::follow(kz::NavMeshAgent& agent, const kz::Vector3& target) {
    if (planned_ && target == target_) return;
    // An agent off the mesh plans nothing; the next frame tries again.
    planned_ = agent.SetDestination(target);
    target_ = target;
}
