#pragma once

#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/nav/nav_mesh_agent.h"

// What the maze's bosses and extras share: they wander between the points tagged "spawnPoint", heading for
// one drawn at random and drawing another once they come near it.
class MazeWalker : public kz::Behaviour {
public:
    kz::Ref<kz::NavMeshAgent> nav;                     // the agent that walks it
    std::vector<kz::Ref<kz::GameObject>> randomWayps;  // every object tagged "spawnPoint", found at start
    int randIndex = 0;                                 // the wander point it heads for, in randomWayps
    float randDist = 0.0f;                             // distance to that point at the last wander step

protected:
    MazeWalker() = default;

    // Collects the wander points and draws the first; a maze without any is reported, after `who`.
    void findWanderPoints(const std::string& who);
    // Heads for the current wander point and draws the next once it is closer than `reach` (world units).
    void wanderStep(float reach);
    // Sends the agent to `target`; the path is planned again only when the target has moved.
    void goTo(const kz::Vector3& target);
    // "path": Type, to start an error line.
    std::string who(const char* type) const;

private:
    void drawWanderPoint();

    kz::Vector3 planned_;  // the target the agent's path was planned to
    bool hasPlan_ = false;
};
KZ_FIELDS(MazeWalker, nav, randomWayps, randIndex, randDist)
