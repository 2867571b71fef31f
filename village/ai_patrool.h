#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/nav/nav_mesh_agent.h"
#include "player/warned_once.h"
#include "village/nav_goal.h"

// A patrolling villager: walks a circuit of points (every object tagged "patrolwayp", unless it keeps its
// own), in order or at random, and now and then stops for an idle variant. A villager that waits for the
// player walks only while the player is near, whatever its idle pauses say.
class AI_Patrool : public kz::Behaviour {
public:
    static constexpr float kArriveDistance = 3.0f;  // world units from the point
    // Whole seconds of scaled time: walking before a pause [10, 30), the pause [7, 15).
    static constexpr int kWalkMin = 10, kWalkEnd = 30;
    static constexpr int kPauseMin = 7, kPauseEnd = 15;
    // The "idle" parameter's variants while pausing: [1, 5); 0 is walking.
    static constexpr int kIdleVariantMin = 1, kIdleVariantEnd = 5;

    bool customWaypoint = false;                     // scene-set: keep `waypoints` as the scene gives them
    kz::Ref<kz::NavMeshAgent> nav;                   // scene-set
    std::vector<kz::Ref<kz::GameObject>> waypoints;  // the circuit
    int waypoint_index = 0;                          // the point it walks to, drawn on the first frame
    kz::Ref<kz::Animator> anim;                      // scene-set: int parameter "idle"
    bool random = false;                             // scene-set: the next point is drawn at random
    bool idle = false;                               // standing, not walking
    bool isPlayertarget = false;                     // scene-set: walks only while the player is near
    float distance_player = 0.0f;                    // scene-set: "near", in world units
    kz::Ref<kz::GameObject> player;                  // the object tagged "Player1", found on the first frame

    void start() override;
    void update() override;

private:
    kz::Routine randomidle();
    void setIdleVariant(int variant);
    // Walks to `point` with the agent on, or stands with it off.
    void walk(bool walking, const kz::GameObject& point);

    NavGoal goal_;
    WarnedOnce warned_;
};
KZ_FIELDS(AI_Patrool, customWaypoint, nav, waypoints, waypoint_index, anim, random, idle, isPlayertarget,
          distance_player, player)
