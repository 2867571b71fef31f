#pragma once

#include <array>
#include <string>

#include "challenge/final/final_game_mg.h"
#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"

// A bot of the final duel: stands still through the start countdown, then by turns hunts the player and
// wanders about its starting place, so that the three do not pile up on the player at once. A pie that
// reaches it makes it flinch and then fall back to wandering, so that one bot is not hit over and over
// where it stands. Needs a NavMeshAgent on its object; its hit volume is a HitTrigger beside it.
class ArenaBot : public kz::Behaviour {
public:
    // Hunting speed for difficulty 0, 1, 2; the scene's chaseSpeed stays for levels 3 and 4.
    static constexpr std::array<float, 3> kChaseSpeedByLevel = {2.6f, 3.0f, 3.4f};
    // How far the player moves before a hunting bot plans its path again, in units.
    static constexpr float kReplanDistance = 0.5f;
    // A wandering bot this near its point, in units, picks the next one.
    static constexpr float kArrivedDistance = 0.6f;

    kz::Ref<FinalGameMg> game;           // scene-set: the duel; the bot waits for its countdown
    kz::Ref<kz::Transform> target;       // scene-set: the player
    float chaseSpeed = 3.0f;             // units per second while hunting; scene-set for levels 3 and 4
    float wanderSpeed = 1.8f;            // scene-set: units per second while wandering
    kz::Vector2 chaseTime{4.0f, 7.0f};   // scene-set: seconds of one hunt (x min, y max)
    kz::Vector2 wanderTime{2.0f, 4.0f};  // scene-set: seconds of one wander (x min, y max)
    float wanderRadius = 5.0f;           // scene-set: how far from its starting place it wanders, units
    float stunTime = 0.5f;               // scene-set: seconds a pie keeps it standing
    kz::Ref<kz::Animator> anim;          // scene-set: states "idle", "run" and "hit"
    int sl = 0;                          // difficulty read at start
    bool chasing = false;                // hunting the player rather than wandering
    bool stunned = false;                // standing after a pie

    void start() override;
    void update() override;
    void onTriggerEnter(kz::Collider& other) override;

private:
    kz::Routine phases();
    // After a pie: stands for stunTime, then wanders for a while before hunting again.
    kz::Routine recover();
    void hunt(kz::NavMeshAgent& agent);
    void wander(kz::NavMeshAgent& agent);
    void play(const std::string& state);

    kz::Ref<kz::NavMeshAgent> nav_;
    kz::RoutineHandle phases_;  // the hunt and wander cycle, or the recovery that replaces it
    kz::Vector3 home_;          // where it started; the middle of its wanders
    kz::Vector3 planned_;       // the point its current path was planned to
    bool hasPlan_ = false;
};
KZ_FIELDS(ArenaBot, game, target, chaseSpeed, wanderSpeed, chaseTime, wanderTime, wanderRadius, stunTime,
          anim, sl, chasing, stunned)
