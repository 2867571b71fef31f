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
#include "platform/ui/widget_event.h"
#include "player/warned_once.h"
#include "village/random_voice_lizard.h"

// A pursuer of the village: it walks between random waypoints and, once the aggression bar allows it,
// chases the player along the navigation mesh and kills on contact (its trigger volume). A thrown stone,
// a mug or a dropping knocks it down for 4 s, and every knockdown raises the bar. Needs a NavMeshAgent on
// its object. In a scene without a GameController it is always aggressive (the survival scenes).
class AI : public kz::Behaviour {
public:
    static inline kz::Ref<AI> instance;

    // Seconds between two path checks towards the player.
    static constexpr float kPathCheckPeriod = 1.0f;
    // A waypoint closer than this is reached [world units].
    static constexpr float kWaypointReach = 5.0f;
    // The chase moves on beyond this many attack distances and stops within the second.
    static constexpr float kChaseFrom = 1.4f;
    static constexpr float kStopWithin = 0.8f;
    // Seconds of scaled time a knockdown lasts, and the harmless time after a size change.
    static constexpr float kLieTime = 4.0f;
    static constexpr float kHarmlessTime = 3.0f;
    // The hit of a kind that changes the size, and the change: the scale it had on its first frame
    // times the factor, and the pitch of its own audio source.
    static constexpr int kSizeChangeHit = 10;
    static constexpr float kStoneGrowth = 3.0f;
    static constexpr float kStonePitch = 0.8f;
    static constexpr float kSmallStoneShrink = 0.4f;
    static constexpr float kSmallStonePitch = 1.5f;
    // Whole seconds of an idle routine's walk, [from, to), and of its pause.
    static constexpr int kWalkSecondsFrom = 10;
    static constexpr int kWalkSecondsTo = 20;
    static constexpr int kPauseSecondsFrom = 5;
    static constexpr int kPauseSecondsTo = 10;

    bool kuzdra = false;  // scene-set: which character this is, and so which death screens its kill shows
    bool vare = false;
    bool vidiridez = false;
    bool zozeze = false;
    bool ded = false;
    std::string waypoints_group;                     // scene-set: the tag of its waypoints
    std::vector<kz::Ref<kz::GameObject>> waypoints;  // found on the first frame
    int waypoint_index = 0;                          // the waypoint it heads for
    int waypoint_last = 0;                           // scene-set: the waypoint a new draw never picks
    bool changeWayp = true;                          // one arrival draws one new waypoint
    float distCurrWayp = 0.0f;                       // distance to the current waypoint
    float distance_patrol = 0.0f;                    // scene-set: detection radius, plus viewIndex
    float viewIndex = 1.0f;                          // the controller's detection bonus on the first frame
    float atck_dist = 1.5f;                          // attack distance [world units]
    float dist = 0.0f;                               // distance to the player
    float timer = 0.0f;                              // seconds towards the next path check
    bool patrool = false;                            // true patrol, false chase
    bool isIdle = false;                             // scene-set: idle pauses on patrol
    bool idle = false;                               // standing in an idle pause
    bool notIdle = false;                            // scene-set: no distance or path test
    bool kick = false;                               // a stone knockdown is playing
    bool isLay = false;                              // knocked down: cannot kill
    bool notDeath = false;                           // harmless for 3 s after a size change
    int x = 0;                                       // "kamen" hits
    int y = 0;                                       // "kamen2" hits
    bool surv = false;                               // scene-set: in a survival scene, knockdowns are ignored
    kz::Ref<kz::GameObject> deathUI;                 // scene-set: held for the scene
    kz::Ref<kz::GameObject> screamer;                // scene-set: held for the scene
    kz::Ref<kz::GameObject> player1;                 // the first object tagged "Player1"
    kz::Ref<kz::NavMeshAgent> nav;                   // the agent on its own object
    kz::Ref<kz::Animator> anim;                      // scene-set: states "running", "idle", "kick"
    kz::Ref<randomVoiceLizard> voice;                // scene-set
    // Survival: the run's death sequence (screamer, death panel, record); with `surv`, a kill calls it
    // instead of the village's death screens when the scene binds it.
    kz::WidgetEvent<> onSurvivalKill;

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(kz::Collider& other) override;
    void onDisable() override;
    void onDestroy() override;

    // Kills the player at once, without a contact's checks (a survival enemy that carries an AI).
    void deathPlayer();
    // Heads for another waypoint than waypoint_last, drawn among the others; with no other, keeps its
    // current one.
    void randomizeWayp();

private:
    enum Problem { kNoWaypoints, kNoAgent, kBadWaypoint, kNoVoice, kNoDovozu, kNoDeathScreens, kNoDropping };

    void distanceTest();
    void chase();
    void walkPatrol();
    void standPatrol();
    void knockDown(kz::Collider& hit);
    void changeSize(float factor, float pitch);
    void play(const char* state);
    void halt();
    kz::Routine idleRoutine();
    kz::Routine getUp();
    kz::Routine harmless();

    kz::Vector3 firstScale_{1.0f, 1.0f, 1.0f};
    kz::RoutineHandle harmless_;
    WarnedOnce warned_;
};
KZ_FIELDS(AI, kuzdra, vare, vidiridez, zozeze, ded, waypoints_group, waypoints, waypoint_index, waypoint_last,
          changeWayp, distCurrWayp, distance_patrol, viewIndex, atck_dist, dist, timer, patrool, isIdle, idle,
          notIdle, kick, isLay, notDeath, x, y, surv, deathUI, screamer, player1, nav, anim, voice,
          onSurvivalKill)
KZ_OPS(AI, deathPlayer, randomizeWayp)
