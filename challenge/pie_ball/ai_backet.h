#pragma once

#include <array>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"

// A pie-ball bot: every few seconds its intelligence decides whether it goes for the nearest pie or wanders
// between the points tagged "spawnPoint"; a pie it touches is in its hand, and it carries it to its goal.
// The object carries the tag "bot", a NavMeshAgent and a collider.
class AI_Backet : public kz::Behaviour {
public:
    // The player's teammates' intelligence bonus for difficulty 0, 1, 2.
    static constexpr std::array<int, 3> kTeammateBonus = {40, 25, -15};
    // Seconds of scaled time between two eagerness rolls.
    static constexpr float kEagernessTick = 5.0f;
    // Nearer than this to its wandering point, a bot picks another [world units].
    static constexpr float kWaypointReach = 3.0f;

    bool ourTeam = false;                       // scene-set: plays in the player's team
    int sl = 0;                                 // difficulty read at start
    int indexSL = 0;                            // teammates' bonus; the scene's value stays for levels 3, 4
    int iq = 0;                                 // scene-set: intelligence, a percentage
    bool isGivePie = false;                     // carrying a pie
    bool moveToTarget = false;                  // goes for pies until the next roll
    kz::Ref<kz::GameObject> pieWithHand;        // scene-set: the pie shown in its hand
    kz::Vector3 goalTarget;                     // scene-set: world position of the goal it scores in
    std::vector<kz::Ref<kz::GameObject>> pies;  // the pies on the field, this frame
    std::vector<float> piesDistance;            // straight-line distance to each of pies
    kz::Ref<kz::NavMeshAgent> nav;              // its own agent, found at start
    int minIndex = 0;                           // the nearest of pies
    std::vector<kz::Ref<kz::GameObject>> randomWayps;  // every object tagged "spawnPoint", found at start
    int randIndex = 0;                                 // the wandering point it heads for
    float randDist = 0.0f;                             // distance to it

    void start() override;
    void update() override;
    void onTriggerEnter(kz::Collider& other) override;

    // The carried pie went into a goal.
    void pieGoal();

private:
    kz::Routine eagerness();
    void findPies();
    void wander();
    void goTo(const kz::Vector3& target);

    kz::Vector3 planned_;  // the destination the agent's path was planned to
    bool hasPlan_ = false;
};
KZ_FIELDS(AI_Backet, ourTeam, sl, indexSL, iq, isGivePie, moveToTarget, pieWithHand, goalTarget, pies,
          piesDistance, nav, minIndex, randomWayps, randIndex, randDist)
KZ_OPS(AI_Backet, pieGoal)
