#pragma once

#include <string>

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "survival/nights/night_walker.h"
#include "survival/nights/spawner99_ai.h"

// A zombie of the nights. It wanders between the points of its group and hunts the player when near or
// when its roll every 5 s says so; inside its trigger volume it stops and bites, the first bite 1 s after
// contact and then one every 2.35 s. A pie (10) or ten axe blows (1 each) kill it: it falls, its spawner
// counts it gone, and 3 s later it is removed.
class AI99_Zombie : public NightWalker {
public:
    static constexpr float kRollPeriod = 5.0f;    // seconds between hunting rolls
    static constexpr float kWindUp = 1.0f;        // seconds from contact to a bite
    static constexpr float kBiteRest = 1.35f;     // seconds after a bite before the next wind-up
    static constexpr float kRemoveDelay = 3.0f;   // seconds a dead zombie lies before it goes
    static constexpr float kWanderReach = 3.0f;
    static constexpr int kPieDamage = 10;
    static constexpr int kAxeDamage = 1;

    std::string waypoints_group;          // tag of its wander points; set by its spawner
    kz::Ref<Spawner99AI> spawner_mob;     // the spawner that counts it; set by its spawner
    bool death = false;
    kz::Ref<kz::Animator> anim;           // states "run", "attack", "death"
    int iq = 0;                           // a roll of [0, 100) at or below it makes it hunt
    bool moveToPlayer = false;            // hunting
    kz::Ref<kz::Transform> player;        // the object tagged "Player1", found on the first frame
    float distPl = 0.0f;
    float minPlayerDist = 20.0f;          // inside it the zombie always hunts
    float maxPlayerDist = 0.0f;           // a hunting zombie chases within it
    int hp = 0;
    bool attck = false;                   // the player is inside its trigger volume
    float damage = 0.0f;                  // one bite, before the difficulty factor

    void start() override;
    void update() override;
    void onTriggerEnter(kz::Collider& other) override;
    void onTriggerExit(kz::Collider& other) override;

    // Takes `damage` hit points; the blow that empties them kills. A dead zombie takes no more.
    void hitZombie(int damage);
    // Falls for good: stops, its colliders off, its spawner counts it gone, removed after 3 s.
    void deathAI();

private:
    kz::Routine iqrand();
    kz::Routine attackPlayer();
    kz::Routine destroyObject();
    void play(const char* state);

    kz::RoutineHandle bite_;
};
KZ_FIELDS_BASE(AI99_Zombie, NightWalker, waypoints_group, spawner_mob, death, anim, iq, moveToPlayer, player, distPl,
               minPlayerDist, maxPlayerDist, hp, attck, damage)
KZ_OPS(AI99_Zombie, hitZombie, deathAI)
