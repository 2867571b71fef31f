#pragma once

#include <cstddef>
#include <cstdint>

#include "bench/w1/pcg32.h"
#include "platform/core/behaviour.h"
#include "platform/core/vector3.h"
#include "platform/nav/nav_mesh.h"

namespace kz::w1 {

// W1's checksums, summed over every agent in frame order.
struct W1Totals {
    int64_t triggers = 0;       // pickups entering an agent's trigger sphere
    int64_t corners = 0;        // corners of the paths to the player, start and end included
    int64_t playerQueries = 0;  // paths asked for to the player point
    double playerLength = 0.0;  // their summed lengths [world units]
    int64_t rolls = 0;          // timer rolls
    int64_t rollSum = 0;        // their sum, each roll in [0, 100)

    friend bool operator==(const W1Totals&, const W1Totals&) = default;
};

// The roll sum of `agents` agents that have each rolled `rollsEach` times,
// from W1's random streams alone: what the engine's run must come to.
int64_t expectedRollSum(int agents, int rollsEach);

// One W1 agent: walks paths between random waypoints, asks for a path to the
// player every 60 frames, counts the pickups its trigger sphere meets and rolls
// every 5 s of game time. Its moves run in fixedUpdate, so that with the fixed
// step equal to the frame time each frame's moves come before its physics step.
class W1Agent : public Behaviour {
public:
    static constexpr float kSpeed = 4.0f;           // [world units per second]
    static constexpr float kArriveDistance = 3.0f;  // a new waypoint once this close [world units]
    static constexpr int kPlayerQueryPeriod = 60;   // frames
    static constexpr float kRollPeriod = 5.0f;      // [seconds of scaled time]

    // Before the first step: agent k's random streams and where it adds its counts.
    void setUp(int k, W1Totals& totals);

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

private:
    void pickWaypoint(const Vector3& from);
    // Walks the path by `budget` world units, stopping at its end.
    void followPath(Vector3& position, float budget);
    Routine timer();

    int index_ = 0;
    W1Totals* totals_ = nullptr;
    Pcg32 waypointRandom_{0};
    Pcg32 timerRandom_{0};
    Vector3 waypoint_;
    NavMeshPath path_;
    size_t nextCorner_ = 0;
    NavMeshPath playerPath_;
};

}  // namespace kz::w1
