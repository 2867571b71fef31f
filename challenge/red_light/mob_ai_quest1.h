#pragma once

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"

// A bot of the red light race: runs for one waypoint tagged "movewayp" while it is told to move, stands
// still otherwise, stops for good at the finish line, and falls when its pie reaches it. Needs a
// NavMeshAgent and a BoxCollider on its object.
class MobAI_Quest1 : public kz::Behaviour {
public:
    bool isMove = false;                                 // told to run
    bool isDeath = false;                                // shot; its pie is on the way or has landed
    bool isFinish = false;                               // crossed the finish line: stands, cannot be shot
    kz::Ref<kz::NavMeshAgent> nav;                       // its own agent, found at start
    std::vector<kz::Ref<kz::GameObject>> moveWaypoints;  // every object tagged "movewayp", found at start
    int rand = 0;                                        // index of its goal in moveWaypoints
    kz::Ref<kz::Animator> anim;                          // scene-set: states "run", "idle" and "death"

    void start() override;
    void update() override;
    void onTriggerEnter(kz::Collider& other) override;

    // Crossed the finish line: from now on it stands where it stopped, out of the race and out of the way.
    void finish();

private:
    void disableBody();
    void play(const std::string& state);

    kz::Vector3 planned_;  // the goal position the agent's path was planned to
    bool hasPlan_ = false;
};
KZ_FIELDS(MobAI_Quest1, isMove, isDeath, isFinish, nav, moveWaypoints, rand, anim)
