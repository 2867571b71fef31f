#pragma once

#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "player/warned_once.h"

// Keeps a group of zombies up to its quota, (maxMobs + xsl) / (del + slmn): the clock's waves spawn the
// whole quota at once, and between them a spawner refills one zombie at a time once its count has run low,
// or, when aggressive, spawns on a fixed period. Zombies appear at random points tagged `waypoint_group`.
class Spawner99AI : public kz::Behaviour {
public:
    // Seconds of scaled time a refill chain rests after each zombie it adds.
    static constexpr float kRefillRest = 15.0f;

    bool patroolTree = false;  // left out of the clock's waves and daily numbers
    bool allSpawn = true;      // the whole quota on the first frame
    kz::Ref<kz::GameObject> mob;                 // the zombie template (AI99_Zombie, tag "bot")
    std::vector<kz::Ref<kz::GameObject>> wayp;   // the spawn points, found on the first frame
    kz::Ref<kz::Transform> currWayp;             // the last spawn point used
    float spawntimer = 0.0f;                     // seconds before a refill, and the aggressive period
    std::string waypoint_group;                  // tag of the spawn and wander points
    int maxMobs = 0;
    int x = 0;    // zombies counted alive
    int xsl = 0;  // extra zombies of the day
    int del = 0;  // wave divisor: 4 by day, 1 by night
    int slmn = 0; // difficulty term: 2, 1, 0 for levels 0, 1, 2 (and 0 above)
    bool aggresiveSpawn = false;

    void start() override;

    // The quota as it stands now; 0 when its divisor is 0.
    int quota() const;
    // Spawns the whole quota, whatever the count.
    void spawnMobsVoid();
    // Starts a refill chain when the count is low (for a one-zombie spawner: when it is there).
    void chekCour();
    // One zombie less; a refilling spawner then checks whether to refill.
    void minusMob();

private:
    kz::Routine spawnMobs();
    kz::Routine spawner();
    kz::Routine spawnerAggressive();
    void spawnOne();

    WarnedOnce warned_;
};
KZ_FIELDS(Spawner99AI, patroolTree, allSpawn, mob, wayp, currWayp, spawntimer, waypoint_group, maxMobs, x, xsl, del,
          slmn, aggresiveSpawn)
KZ_OPS(Spawner99AI, spawnMobsVoid, chekCour, minusMob)
