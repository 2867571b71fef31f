/*
 * Each fixed step moves an agent along its path and, on its turn, measures a path to the player,
 * while a routine rolls numbers on a timer. setUp must come before start, which picks the first
 * waypoint and starts the routine. Counts go to totals that the caller owns, and separate random
 * streams keep the rolls independent of how the agents walk.
 */
#include "bench/w1/w1_agent.h"

#include "bench/w1/w1_field.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace kz::w1 {

namespace {
constexpr uint64_t kWaypointSeed = 12345;
constexpr uint64_t kTimerSeed = 54321;
constexpr uint32_t kRollRange = 100;

Pcg32 timerStream(int k) {
    return Pcg32(kTimerSeed + static_cast<uint64_t>(k));
}
uint32_t roll(Pcg32& random) {
    return random.next() % kRollRange;
}
}  // namespace

int64_t expectedRollSum(int agents, int rollsEach) {
    int64_t sum = 0;
    for (int k = 0; k < agents; ++k) {
        // The same seed and draw order as the agent's own timer, so the sums agree without running
        // the engine.
        Pcg32 random = timerStream(k);
        for (int r = 0; r < rollsEach; ++r) sum += roll(random);
    }
    return sum;
}

void W1Agent::setUp(int k, W1Totals& totals) {
    index_ = k;
    totals_ = &totals;
    waypointRandom_ = Pcg32(kWaypointSeed + static_cast<uint64_t>(k));
    timerRandom_ = timerStream(k);
}

void W1Agent::start() {
    pickWaypoint(transform().position());
    startRoutine(timer());
}

void W1Agent::fixedUpdate() {
    // The frame being stepped, counted from 0.
    const int64_t frame = Time::frameCount() - 1;
    Vector3 position = transform().position();
    if (Vector3::Distance(position, waypoint_) < kArriveDistance) pickWaypoint(position);
    followPath(position, kSpeed * Time::deltaTime());
    transform().setPosition(position);
    // The index spreads the queries over the period: agent 3 asks on frames 57, 117 and so on.
    if ((frame + index_) % kPlayerQueryPeriod == 0) {
        NavMesh::CalculatePath(position, kPlayerPoint, playerPath_);
        ++totals_->playerQueries;
        totals_->corners += static_cast<int64_t>(playerPath_.corners.size());
        totals_->playerLength += playerPath_.length();
    }
}

void W1Agent::onTriggerEnter(Collider&) {
    // The agents' layer meets only the pickups' one.
    ++totals_->triggers;
}

void W1Agent::pickWaypoint(const Vector3& from) {
    waypoint_ = waypoint(static_cast<int>(waypointRandom_.next() % kWaypoints));
    NavMesh::CalculatePath(from, waypoint_, path_);
    nextCorner_ = 0;
}

void W1Agent::followPath(Vector3& position, float budget) {
    const auto& corners = path_.corners;
    while (nextCorner_ < corners.size()) {
        const Vector3 target = corners[nextCorner_];
        const float distance = Vector3::Distance(position, target);
        // What a corner leaves of the budget goes on to the next: with 0.5 to spend and a corner
        // 0.2 away, 0.3 is walked beyond it.
        if (distance > budget) {
            position += (target - position) * (budget / distance);
            return;
        }
        position = target;
        budget -= distance;
        ++nextCorner_;
    }
}

Routine W1Agent::timer() {
    for (;;) {
        co_await wait(kRollPeriod);
        totals_->rollSum += roll(timerRandom_);
        ++totals_->rolls;
    }
}

}  // namespace kz::w1
