#pragma once

#include <array>
#include <string>
#include <vector>

#include "challenge/maze/maze_walker.h"
#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

// A boss of the maze (Kuzdra or Vare). It stands idle for its first seconds with its hit volume off, then
// roams: it hunts the player when its roll says so and the player is in range, else goes for the nearest
// pie lying about when that roll says so, else wanders. Needs a NavMeshAgent on its object and a BoxCollider
// on a child, the hit volume with HitTriggerBoss (apart from the body, so that touching the body of a boss
// still waiting is harmless); a CharacterController on its object is its body.
class AI_maze : public MazeWalker {
public:
    // Seconds of scaled time before the boss starts.
    static constexpr float kStartDelay = 7.0f;
    // Seconds of scaled time between two rolls for going for pies, and for hunting.
    static constexpr float kPieRollPeriod = 5.0f;
    static constexpr float kHuntRollPeriod = 10.0f;
    // A wander point closer than this is reached and another is drawn.
    static constexpr float kWanderReach = 6.0f;
    // Hunting chance and agent speed for difficulty 0, 1, 2; other levels keep the scene's.
    static constexpr std::array<int, 3> kHuntChanceByLevel = {40, 50, 70};
    static constexpr std::array<float, 3> kSpeedByLevel = {4.0f, 5.0f, 6.0f};

    bool death = false;                         // its bar is empty
    bool startGame = false;                     // the boss is active
    kz::Ref<kz::Animator> anim;                 // scene-set: states "idle", "run" and "death"
    int iq = 0;                                 // scene-set: pie chance, a roll of [0, 100) at or below it
    int iq2 = 0;                                // hunting chance, the same rule; set by difficulty
    bool moveToTarget = false;                  // the last pie roll says go for pies
    bool moveToPlayer = false;                  // the last hunting roll says hunt
    std::vector<kz::Ref<kz::GameObject>> pies;  // every object tagged "pie", refreshed every frame
    kz::Ref<kz::Transform> player;              // scene-set: the player's character
    std::vector<float> piesDistance;            // distance to each of pies, same order
    float distPl = 0.0f;                        // distance to the player
    float maxPlayerDist = 0.0f;                 // scene-set: a hunting boss chases within this range
    int minIndex = 0;                           // the nearest of pies (the last of equally near ones)
    int sl = 0;                                 // difficulty read at start

    void start() override;
    void update() override;

    // The boss's bar is empty: it stops where it stands and falls, its colliders off.
    void deathAI();

private:
    kz::Routine iqrand();
    kz::Routine iqrand2();
    kz::Routine timerstart();
    void findPies();
    void play(const std::string& state);

    kz::Ref<kz::BoxCollider> hitVolume_;  // found at start
};
KZ_FIELDS_BASE(AI_maze, MazeWalker, death, startGame, anim, iq, iq2, moveToTarget, moveToPlayer, pies, player,
               piesDistance, distPl, maxPlayerDist, minIndex, sl)
KZ_OPS(AI_maze, deathAI)
