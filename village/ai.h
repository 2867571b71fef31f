#pragma once

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/nav/nav_mesh_agent.h"
#include "player/warned_once.h"

// A pursuer of the village: it walks between random waypoints and, once the aggression bar allows it,
// chases the player along the navigation mesh and kills on contact. Needs a NavMeshAgent on its object.
class AI : public kz::Behaviour {
public:
    static inline kz::Ref<AI> instance;

    bool kuzdra = false;  // scene-set: which character this is, and so which death screens its kill shows
    bool vare = false;
    bool vidiridez = false;
    bool zozeze = false;
    bool ded = false;
    std::string waypoints_group;                  // scene-set: the tag of its waypoints
    std::vector<kz::Ref<kz::GameObject>> waypoints;  // found on the first frame
    int waypoint_index = 0;                       // the waypoint it heads for
    int waypoint_last = 0;                        // scene-set: the waypoint a new draw never picks
    bool changeWayp = true;                       // one arrival draws one new waypoint
    float distCurrWayp = 0.0f;                    // distance to the current waypoint
    float distance_patrol = 0.0f;                 // scene-set: detection radius, plus viewIndex
    float viewIndex = 1.0f;                       // the controller's detection bonus on the first frame
    float atck_dist = 1.5f;                       // attack distance [world units]
    float dist = 0.0f;                            // distance to the player
    float timer = 0.0f;                           // seconds towards the next path check
    bool patrool = false;                         // true patrol, false chase
    bool isIdle = false;                          // scene-set: idle pauses on patrol
    bool idle = false;                            // standing in an idle pause
    bool notIdle = false;                         // scene-set: no distance or path test
    bool kick = false;                            // a stone knockdown is playing
    bool isLay = false;                           // knocked down: cannot kill
    bool notDeath = false;                        // harmless for 3 s after a size change
    int x = 0;                                    // "kamen" hits
    int y = 0;                                    // "kamen2" hits
    bool surv = false;                            // scene-set: in a survival scene, knockdowns are ignored
    kz::Ref<kz::GameObject> deathUI;              // scene-set: held for the scene
    kz::Ref<kz::GameObject> screamer;             // scene-set: held for the scene
    kz::Ref<kz::GameObject> player1;              // the first object tagged "Player1"
    kz::Ref<kz::NavMeshAgent> nav;                // the agent on its own object
    kz::Ref<kz::Animator> anim;                   // scene-set: states "running", "idle", "kick"

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    WarnedOnce warned_;
};
KZ_FIELDS(AI, kuzdra, vare, vidiridez, zozeze, ded, waypoints_group, waypoints, waypoint_index, waypoint_last,
          changeWayp, distCurrWayp, distance_patrol, viewIndex, atck_dist, dist, timer, patrool, isIdle, idle,
          notIdle, kick, isLay, notDeath, x, y, surv, deathUI, screamer, player1, nav, anim)
