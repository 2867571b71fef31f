#pragma once

#include <string_view>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/nav/nav_mesh_agent.h"

// What the nights' zombies and Kuzdra share: a navigation agent of their own, and a wander between the
// points of a tag, heading for one drawn at random and drawing another once near it.
class NightWalker : public kz::Behaviour {
public:
    kz::Ref<kz::NavMeshAgent> nav;                     // its own, taken on the first frame
    std::vector<kz::Ref<kz::GameObject>> randomWayps;  // the wander points, found on the first frame
    float randDist = 0.0f;                             // distance to the current wander point
    int randIndex = 0;                                 // the current wander point in randomWayps

protected:
    NightWalker() = default;

    // Takes the agent and collects the points tagged `tag`; without points (or an empty tag) the
    // walker stands still, warned once.
    void findWanderPoints(std::string_view tag);
    // Heads for the current wander point and draws the next once it is closer than `reach`.
    void wanderStep(float reach);
    // Heads for `target`; the path is planned again only when the target moved.
    void goTo(const kz::Vector3& target);
    // Halts where it stands, until resumed.
    void stopWalking();
    void resumeWalking();

private:
    kz::Vector3 planned_;
    bool hasPlan_ = false;
};
KZ_FIELDS(NightWalker, nav, randomWayps, randDist, randIndex)
