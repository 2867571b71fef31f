/*
 * Drives navigation agents over a baked yard with a wall and a separate island, and checks how
 * they walk, stop, turn, avoid each other and survive changes to their object, their settings or
 * the mesh. The fixture installs the mesh before each test; spawn() then adds an agent and takes
 * one step, because an agent joins the crowd only in a step and needs that before it is given a
 * destination. Most tests then advance the simulation until hasPath() turns false, which marks
 * arrival, and compare positions on the ground plane. The last test runs the same scene twice and
 * compares the end positions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/time.h"
#include "tests/platform/nav/nav_test_scenes.h"

namespace kz::test {
namespace {

// Length of one simulation step, used to turn rates per second into limits per step: 60 steps make
// one second.
constexpr float kDt = 1.0f / 60.0f;

class NavMeshAgents : public NavWorldTest {
protected:
    // A fatal failure in here keeps the test body from running, so no test goes on without a mesh.
    void SetUp() override { useMesh(bake(yardAndIsland())); }

    // An agent that has joined the crowd.
    NavMeshAgent& spawn(const std::string& name, const Vector3& position) {
        // The step moves the whole world, so agents spawned earlier advance by one frame too. The
        // check is an EXPECT because ASSERT can't be used in a function that returns a value.
        NavMeshAgent& agent = addAgent(name, position);
        step();
        EXPECT_TRUE(agent.isOnNavMesh()) << name;
        return agent;
    }
    static Vector3 at(const NavMeshAgent& agent) { return agent.transform().position(); }
    // Height is left out, so a small gap between mesh and floor doesn't count as distance. Tests
    // that care about height compare y themselves.
    static float flatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(NavMeshAgents, AnAgentReachesAGoalAroundAWall) {
    NavMeshAgent& agent = spawn("Walker", {0, 0, -5});
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    // The straight line is 10 long, but the way round the wall's end at x = 6 is at least 2 *
    // sqrt(6*6 + 5*5), about 15.6. More than 14 therefore shows that the length follows the path.
    EXPECT_GT(agent.remainingDistance(), 14.0f);
    // Starts with the current position so that the first segment walked is checked against the
    // wall as well.
    std::vector<Vector3> trail{at(agent)};
    float fastest = 0.0f;
    const bool arrived = runUntil(
        [&] {
            trail.push_back(at(agent));
            fastest = std::max(fastest, agent.velocity().magnitude());
            return !agent.hasPath();
        },
        15.0);
    ASSERT_TRUE(arrived) << "at " << at(agent).x << ", " << at(agent).z;
    EXPECT_LT(flatDistance(at(agent), {0, 0, 5}), 0.05f);
    EXPECT_LT(agent.remainingDistance(), 0.05f);
    EXPECT_FALSE(crossesWall(trail));
    EXPECT_LE(fastest, agent.speed + 1e-3f);
    // The lower bound makes sure the agent really got up to speed; without it, a crawling agent
    // would pass the limit above.
    EXPECT_GT(fastest, agent.speed * 0.9f);
    // Stopped, it stays put.
    const Vector3 end = at(agent);
    // Having no path must also mean having no leftover motion, so it gets a second in which it
    // could drift.
    advance(1.0);
    EXPECT_LT(flatDistance(at(agent), end), 0.05f);
    EXPECT_LT(agent.velocity().magnitude(), 0.05f);
}

TEST_F(NavMeshAgents, AccelerationLimitsHowFastSpeedChanges) {
    NavMeshAgent& agent = spawn("Walker", {-8, 0, -8});
    agent.acceleration = 2.0f;
    ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
    float last = 0.0f;
    for (int i = 0; i < 60; ++i) {
        step();
        const float speed = agent.velocity().magnitude();
        // At 2 per second squared a step may add 2 / 60, about 0.033, plus a small allowance for
        // rounding. Only gains are limited here, not losses.
        EXPECT_LE(speed - last, agent.acceleration * kDt + 1e-3f) << "frame " << i;
        last = speed;
    }
    EXPECT_NEAR(last, 2.0f, 0.1f) << "one second at 2 per second squared";
}

// One combination of arrival settings. Both are put on the agent before it gets its destination.
struct StopCase {
    float stoppingDistance;
    bool autoBraking;
};

class NavMeshAgentArrival : public NavMeshAgents, public ::testing::WithParamInterface<StopCase> {};

TEST_P(NavMeshAgentArrival, ArrivesAtTheStoppingDistanceInFiniteTime) {
    const StopCase c = GetParam();
    NavMeshAgent& agent = spawn("Walker", {-8, 0, -8});
    agent.stoppingDistance = c.stoppingDistance;
    agent.autoBraking = c.autoBraking;
    const Vector3 goal{6, 0, -8};
    ASSERT_TRUE(agent.SetDestination(goal));
    float speedAtArrival = 0.0f;
    ASSERT_TRUE(runUntil(
        [&] {
            // Read before the path is tested, so what remains after the loop is the speed on the
            // very step that ended the path.
            speedAtArrival = agent.velocity().magnitude();
            return !agent.hasPath();
        },
        14.0 / agent.speed + 3.0));
    if (c.autoBraking) {
        // Path end and standstill nearly coincide here: with a stopping distance of 2 the agent
        // ends about 2 short of the goal.
        EXPECT_NEAR(flatDistance(at(agent), goal), c.stoppingDistance, 0.05f);
        EXPECT_LT(speedAtArrival, 0.5f);
        EXPECT_NEAR(agent.remainingDistance(), c.stoppingDistance, 0.05f);
    } else {
        // Full speed at the stopping point, then it brakes past it.
        EXPECT_GT(speedAtArrival, agent.speed * 0.9f);
        advance(2.0);
        // The run-out is about 0.77. With a stopping distance of 0 the agent ends that far past
        // the goal; with 2 it ends 2 - 0.77 = 1.23 short of it. The absolute value covers both
        // sides.
        EXPECT_NEAR(flatDistance(at(agent), goal), std::abs(c.stoppingDistance - 0.77f), 0.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Stops, NavMeshAgentArrival,
                         ::testing::Values(StopCase{0.0f, true}, StopCase{2.0f, true}, StopCase{0.0f, false},
                                           StopCase{2.0f, false}));

TEST_F(NavMeshAgents, AGoalOnAnIslandLeadsToTheNearestReachablePoint) {
    NavMeshAgent& agent = spawn("Walker", {0, 0, -5});
    ASSERT_TRUE(agent.SetDestination({30, 0, 0}));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    ASSERT_TRUE(runUntil([&] { return !agent.hasPath(); }, 10.0));
    // The yard ends at x = 10 and the island begins at x = 27, so the nearest reachable point is
    // by the yard's edge.
    EXPECT_GT(at(agent).x, 9.0f);
    EXPECT_NEAR(agent.destination().x, 30.0f, 0.5f) << "the destination stays the island";
}

TEST_F(NavMeshAgents, ATargetOffTheMeshIsRefusedAndTheOldPathKept) {
    NavMeshAgent& agent = spawn("Walker", {0, 0, -5});
    ASSERT_TRUE(agent.SetDestination({-5, 0, -5}));
    EXPECT_FALSE(agent.SetDestination({0, 0, 100}));
    EXPECT_TRUE(agent.hasPath());
    // The refused call must leave the old goal in place, not just some path.
    EXPECT_NEAR(agent.destination().x, -5.0f, 0.05f);
}

TEST_F(NavMeshAgents, AnAgentOffTheMeshCannotBeSentAnywhere) {
    // Uses addAgent() because spawn() would report a failure for an agent that isn't on the mesh.
    NavMeshAgent& agent = addAgent("Lost", {100, 0, 100});
    step();
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    // Repeated on purpose: the second refusal must not log again, which the count below relies on.
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    EXPECT_EQ(log_.count(LogLevel::Warning), 1u) << "warned once";
    EXPECT_TRUE(log_.contains("\"Lost\" is not on a navigation mesh"));
    advance(0.5);
    EXPECT_EQ(at(agent), Vector3(100, 0, 100)) << "the crowd leaves it where it is";
    // Moved onto the mesh by code, it can walk.
    agent.transform().setPosition({0, 0, -5});
    // No step lies between the move and this call, so the new position has to be noticed right
    // here.
    EXPECT_TRUE(agent.SetDestination({-5, 0, -5}));
}

TEST_F(NavMeshAgents, ADisabledAgentDoesNotMoveAndForgetsItsPath) {
    NavMeshAgent& agent = spawn("Walker", {-8, 0, -8});
    ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
    advance(0.5);
    agent.setEnabled(false);
    // Taken after disabling, so the comparison below covers only the time in which the agent must
    // stand still.
    const Vector3 stoppedAt = at(agent);
    advance(1.0);
    EXPECT_EQ(at(agent), stoppedAt);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), Vector3::zero());
    EXPECT_FALSE(agent.SetDestination({0, 0, -8}));
    EXPECT_EQ(nav().agentCount(), 0);
    agent.setEnabled(true);
    // Enabling alone doesn't bring it back into the crowd; the next step does. The old destination
    // is not picked up again.
    step();
    EXPECT_EQ(nav().agentCount(), 1);
    EXPECT_FALSE(agent.hasPath());
    advance(0.5);
    EXPECT_LT(flatDistance(at(agent), stoppedAt), 0.01f);
}

TEST_F(NavMeshAgents, AHiddenAgentComesBackWhereItsObjectWasPut) {
    NavMeshAgent& agent = spawn("Walker", {-8, 0, -8});
    ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
    advance(0.5);
    agent.gameObject().setActive(false);
    EXPECT_EQ(nav().agentCount(), 0);
    // Moved while it has no place in the crowd. On return it must start from the object's
    // position, not from where it was hidden.
    agent.transform().setPosition({-6, 0, 6});
    advance(0.5);
    agent.gameObject().setActive(true);
    step();
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(flatDistance(at(agent), {-6, 0, 6}), 0.01f);
    ASSERT_TRUE(agent.SetDestination({-6, 0, 8}));
    ASSERT_TRUE(runUntil([&] { return !agent.hasPath(); }, 3.0));
}

TEST_F(NavMeshAgents, MovingTheObjectInCodeWarpsTheAgentThere) {
    NavMeshAgent& agent = spawn("Walker", {-8, 0, -8});
    ASSERT_TRUE(agent.SetDestination({-8, 0, 8}));
    advance(0.5);
    agent.transform().setPosition({8, 0, 8});
    step();
    // The allowance leaves room for the bit it may already have walked during this one step.
    EXPECT_LT(flatDistance(at(agent), {8, 0, 8}), 0.1f) << "not pulled back to where the crowd had it";
    EXPECT_TRUE(agent.hasPath()) << "and still heading for its destination";
    ASSERT_TRUE(runUntil([&] { return !agent.hasPath(); }, 8.0));
    EXPECT_LT(flatDistance(at(agent), {-8, 0, 8}), 0.05f);
}

TEST_F(NavMeshAgents, WarpMovesAgentAndObjectAtOnceAndKeepsTheDestination) {
    NavMeshAgent& agent = spawn("Walker", {-8, 0, -8});
    ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
    advance(0.3);
    ASSERT_TRUE(agent.Warp({8, 0.5f, 8}));
    // Checked without a step in between: the object has to be moved by Warp itself. The height of
    // 0.5 is dropped to the mesh.
    EXPECT_LT(flatDistance(at(agent), {8, 0, 8}), 1e-3f);
    EXPECT_NEAR(at(agent).y, 0.0f, 0.02f) << "onto the mesh";
    EXPECT_EQ(agent.velocity(), Vector3::zero());
    EXPECT_TRUE(agent.hasPath());
    // The way from z = 8 to z = -8 at x = 8 runs past the wall, which ends at x = 6.
    ASSERT_TRUE(runUntil([&] { return !agent.hasPath(); }, 10.0));
    EXPECT_LT(flatDistance(at(agent), {8, 0, -8}), 0.05f);
    EXPECT_FALSE(agent.Warp({100, 0, 100}));
    // A refused warp changes nothing, so the agent is still at its goal.
    EXPECT_LT(flatDistance(at(agent), {8, 0, -8}), 0.05f);
}

TEST_F(NavMeshAgents, AStoppedAgentBrakesKeepsItsPathAndGoesOnWhenResumed) {
    NavMeshAgent& agent = spawn("Walker", {-8, 0, -8});
    ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
    advance(1.0);
    agent.setIsStopped(true);
    // Speed divided by acceleration is the time needed to brake from full speed; the extra 0.1
    // covers rounding to whole steps.
    advance(agent.speed / agent.acceleration + 0.1);
    EXPECT_LT(agent.velocity().magnitude(), 0.01f);
    const Vector3 held = at(agent);
    advance(1.0);
    EXPECT_LT(flatDistance(at(agent), held), 0.01f);
    EXPECT_TRUE(agent.hasPath());
    // What is left of the path is a straight line, so its length must equal the direct distance
    // from where the agent is held.
    EXPECT_NEAR(agent.remainingDistance(), flatDistance(held, {8, 0, -8}), 0.05f);
    agent.setIsStopped(false);
    ASSERT_TRUE(runUntil([&] { return !agent.hasPath(); }, 10.0));
    EXPECT_LT(flatDistance(at(agent), {8, 0, -8}), 0.05f);
}

TEST_F(NavMeshAgents, StopNowZeroesTheVelocityOnItsFrameAndResumingWalksOn) {
    NavMeshAgent& agent = spawn("Walker", {-8, 0, -8});
    ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
    advance(1.0);
    // Makes sure there is speed to lose; otherwise the zero checks below would prove nothing.
    ASSERT_GT(agent.velocity().magnitude(), 1.0f);
    agent.stopNow();
    EXPECT_TRUE(agent.isStopped());
    EXPECT_EQ(agent.velocity(), Vector3::zero());
    const Vector3 held = at(agent);
    // One single step first, as braking over several frames would show here and could be missed
    // after a longer wait.
    step();
    EXPECT_EQ(agent.velocity(), Vector3::zero()) << "no braking run-out";
    EXPECT_LT(flatDistance(at(agent), held), 1e-4f);
    advance(0.5);
    EXPECT_LT(flatDistance(at(agent), held), 1e-4f);
    EXPECT_TRUE(agent.hasPath());
    agent.setIsStopped(false);
    step(10);
    EXPECT_GT(agent.velocity().x, 0.5f);
    ASSERT_TRUE(runUntil([&] { return !agent.hasPath(); }, 10.0));
    EXPECT_LT(flatDistance(at(agent), {8, 0, -8}), 0.05f);
}

TEST_F(NavMeshAgents, ASetVelocityIsWhatTheAgentMovesAtForTheNextStep) {
    // Standing, and walking a path: pushed sideways for one step, then steering resumes.
    NavMeshAgent& idle = spawn("Idle", {-8, 0, 8});
    NavMeshAgent& walker = spawn("Walker", {-8, 0, -8});
    ASSERT_TRUE(walker.SetDestination({8, 0, -8}));
    advance(1.0);
    const Vector3 push(0, 0, 3);
    for (NavMeshAgent* agent : {&idle, &walker}) {
        // Read anew in each round, since the step taken for the first agent moves the second one
        // too.
        const Vector3 before = at(*agent);
        agent->setVelocity(push);
        EXPECT_EQ(agent->velocity(), push) << agent->gameObject().name;
        step();
        // The walker was heading along x, so an unchanged x shows that the push replaced its
        // steering instead of being added to it.
        EXPECT_NEAR(at(*agent).x, before.x, 1e-3f) << agent->gameObject().name;
        // 3 per second for one step is 3 / 60 = 0.05 along z.
        EXPECT_NEAR(at(*agent).z - before.z, push.z * kDt, 1e-3f) << agent->gameObject().name;
    }
    advance(2.0);
    EXPECT_LT(idle.velocity().magnitude(), 0.01f) << "with no path it brakes again";
    ASSERT_TRUE(runUntil([&] { return !walker.hasPath(); }, 10.0));
    EXPECT_LT(flatDistance(at(walker), {8, 0, -8}), 0.05f);
}

TEST_F(NavMeshAgents, ResetPathDropsTheDestination) {
    NavMeshAgent& agent = spawn("Walker", {-8, 0, -8});
    ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
    advance(1.0);
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathInvalid);
    advance(1.0);
    EXPECT_LT(agent.velocity().magnitude(), 0.01f);
    // The destination follows the agent while it brakes, so it is compared with the place where
    // the agent came to rest.
    EXPECT_LT(flatDistance(agent.destination(), at(agent)), 0.01f) << "no destination: its own place";
}

class NavMeshAgentAvoidance : public NavMeshAgents,
                              public ::testing::WithParamInterface<ObstacleAvoidanceType> {};

// Every quality that avoids at all keeps two agents apart; the cheap ones only sample fewer velocities.
TEST_P(NavMeshAgentAvoidance, AgentsSteerAroundEachOther) {
    // Head on along the same line: they must pass without walking through each other.
    NavMeshAgent& a = spawn("A", {-8, 0, -6});
    NavMeshAgent& b = spawn("B", {8, 0, -6});
    // Set on both, so that neither agent gets by on the other one's better avoidance.
    a.obstacleAvoidanceType = b.obstacleAvoidanceType = GetParam();
    ASSERT_TRUE(a.SetDestination({8, 0, -6}));
    ASSERT_TRUE(b.SetDestination({-8, 0, -6}));
    // Larger than any distance within the 20 x 20 yard, so the first step replaces it.
    float closest = 100.0f;
    ASSERT_TRUE(runUntil(
        [&] {
            closest = std::min(closest, flatDistance(at(a), at(b)));
            return !a.hasPath() && !b.hasPath();
        },
        12.0));
    // Touching circles have their centres a.radius + b.radius apart. A slight overlap of up to
    // 0.15 is accepted.
    EXPECT_GT(closest, a.radius + b.radius - 0.15f);
    EXPECT_LT(flatDistance(at(a), {8, 0, -6}), 0.1f);
    EXPECT_LT(flatDistance(at(b), {-8, 0, -6}), 0.1f);
}
INSTANTIATE_TEST_SUITE_P(Qualities, NavMeshAgentAvoidance,
                         ::testing::Values(ObstacleAvoidanceType::LowQualityObstacleAvoidance,
                                           ObstacleAvoidanceType::MedQualityObstacleAvoidance,
                                           ObstacleAvoidanceType::GoodQualityObstacleAvoidance,
                                           ObstacleAvoidanceType::HighQualityObstacleAvoidance));

TEST_F(NavMeshAgents, AgentsTurnToFaceTheirMotionAtTheirAngularSpeed) {
    NavMeshAgent& agent = spawn("Walker", {-8, 0, -8});
    agent.angularSpeed = 90.0f;
    // Facing +z, sent along +x: a quarter turn, a second at 90 degrees per second.
    ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
    Quaternion last = agent.transform().rotation();
    // 90 steps are 1.5 seconds, half a second more than the quarter turn needs.
    for (int i = 0; i < 90; ++i) {
        step();
        const Quaternion now = agent.transform().rotation();
        // 90 degrees per second is 1.5 degrees a step.
        EXPECT_LE(Quaternion::Angle(last, now), agent.angularSpeed * kDt + 0.01f);
        last = now;
    }
    EXPECT_NEAR(agent.transform().eulerAngles().y, 90.0f, 1.0f);
    agent.updateRotation = false;
    agent.transform().setRotation(Quaternion::identity());
    ASSERT_TRUE(agent.SetDestination({-8, 0, -8}));
    advance(1.0);
    // Compared exactly: it walks back along -x for a second, yet nothing may write its rotation.
    EXPECT_EQ(agent.transform().rotation(), Quaternion::identity());
}

TEST_F(NavMeshAgents, BaseOffsetLiftsTheObjectAboveTheMesh) {
    NavMeshAgent& agent = addAgent("Tall", {-8, 1, -8});
    // Set before the step in which the agent joins the crowd, and matched by the starting height
    // of 1.
    agent.baseOffset = 1.0f;
    step();
    ASSERT_TRUE(agent.SetDestination({-4, 0, -8}));
    ASSERT_TRUE(runUntil([&] { return !agent.hasPath(); }, 4.0));
    EXPECT_NEAR(at(agent).y, 1.0f, 0.02f);
    // The destination stays on the mesh; the offset lifts only the object.
    EXPECT_NEAR(agent.destination().y, 0.0f, 0.02f);
}

TEST_F(NavMeshAgents, AZeroTimeScaleFreezesAgents) {
    NavMeshAgent& agent = spawn("Walker", {-8, 0, -8});
    ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
    advance(0.5);
    const Vector3 frozen = at(agent);
    // The version would reveal a write that sets the same position again, which comparing
    // positions can't show.
    const uint64_t version = agent.transform().version();
    Time::setTimeScale(0.0f);
    advance(1.0);
    EXPECT_EQ(at(agent), frozen);
    EXPECT_EQ(agent.transform().version(), version) << "no transform writes while paused";
    // Only EXPECTs stand between the two calls, so the time scale is put back even if one of them
    // fails.
    Time::setTimeScale(1.0f);
    advance(0.2);
    // More than 0.3 in 0.2 seconds is over 1.5 per second on average: it walks on after the pause.
    EXPECT_GT(flatDistance(at(agent), frozen), 0.3f);
}

TEST_F(NavMeshAgents, ChangingSpeedTakesEffectWhileWalking) {
    NavMeshAgent& agent = spawn("Walker", {-8, 0, -8});
    ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
    advance(1.5);
    // No new destination is given, so the steps that follow must read the changed field.
    agent.speed = 1.0f;
    advance(1.0);
    EXPECT_NEAR(agent.velocity().magnitude(), 1.0f, 0.05f);
}

TEST_F(NavMeshAgents, ANewMeshKeepsAgentsGoingToTheirDestinations) {
    NavMeshAgent& agent = spawn("Walker", {0, 0, -5});
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    advance(1.0);
    // The wall is gone in the new mesh: the way is now straight across.
    NavMeshGeometry open;
    open.addBox({0, -0.1f, 0}, {20, 0.2f, 20}, true);
    // Swapped in while the agent is walking. The path must be there right away, before another
    // step is taken.
    useMesh(bake(open));
    EXPECT_TRUE(agent.hasPath());
    ASSERT_TRUE(runUntil([&] { return !agent.hasPath(); }, 10.0));
    EXPECT_LT(flatDistance(at(agent), {0, 0, 5}), 0.05f);
    nav().clearNavMesh();
    // Clearing the mesh takes effect at once as well, with no step in between.
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, -5}));
}

TEST_F(NavMeshAgents, ManyAgentsAndLargeOnesAllFindRoom) {
    // More agents than a crowd starts with, then one wider than it was made for.
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i) {
        // Four rows of ten, 2 apart: number 13 stands at x = -3, z = -7. The last row starts at z
        // = -3 and walks to -1.5, still short of the wall.
        const float x = -9.0f + static_cast<float>(i % 10) * 2.0f;
        const float z = -9.0f + static_cast<float>(i / 10) * 2.0f;
        agents.push_back(&addAgent("A" + std::to_string(i), {x, 0, z}));
    }
    step();
    for (NavMeshAgent* a : agents) {
        EXPECT_TRUE(a->isOnNavMesh());
        EXPECT_TRUE(a->SetDestination(at(*a) + Vector3(0, 0, 1.5f)));
    }
    // Read before the wide agent joins, to compare with afterwards.
    const int capacity = nav().agentCapacity();
    NavMeshAgent& wide = addAgent("Wide", {4, 0, 4});
    // Must be set before the step, because that is when the agent enters the crowd with its
    // radius.
    wide.radius = 2.0f;
    step();
    EXPECT_EQ(nav().agentCapacity(), capacity) << "made again for the radius, not larger";
    ASSERT_TRUE(wide.SetDestination({4, 0, 6}));
    advance(3.0);
    for (NavMeshAgent* a : agents) EXPECT_LT(a->remainingDistance(), 0.3f) << a->gameObject().name;
    EXPECT_LT(flatDistance(at(wide), {4, 0, 6}), 0.1f);
}

TEST_F(NavMeshAgents, DestroyingAnAgentMidWalkLeavesTheOthersGoing) {
    NavMeshAgent& a = spawn("A", {-8, 0, -8});
    NavMeshAgent& b = spawn("B", {-8, 0, -6});
    ASSERT_TRUE(a.SetDestination({8, 0, -8}));
    ASSERT_TRUE(b.SetDestination({8, 0, -6}));
    advance(0.5);
    // Takes effect in the step below; after that `a` must not be used.
    Destroy(&a.gameObject());
    step();
    EXPECT_EQ(nav().agentCount(), 1);
    ASSERT_TRUE(runUntil([&] { return !b.hasPath(); }, 8.0));
    EXPECT_LT(flatDistance(at(b), {8, 0, -6}), 0.1f);
}

TEST_F(NavMeshAgents, WavesOfSpawnedAgentsReuseTheCrowdsRoom) {
    // Stays through all waves, so each count is the wave's size plus one, and its walk at the end
    // shows that it came through the changes unharmed.
    NavMeshAgent& resident = spawn("Resident", {-8, 0, 8});
    // Waves of 5, then of 40 (more than the crowd starts with): each wave walks,
    // and the crowd grows once for the larger waves, not with every wave.
    struct Wave {
        int size;
        int cycles;
    };
    int grownTo = 0;
    // 150 waves of 5 and 50 of 40 come to 2750 agents, far more than the crowd may ever have room
    // for at once.
    for (const Wave wave : {Wave{5, 150}, Wave{40, 50}}) {
        for (int cycle = 0; cycle < wave.cycles; ++cycle) {
            std::vector<NavMeshAgent*> agents;
            for (int i = 0; i < wave.size; ++i)
                agents.push_back(&addAgent("E" + std::to_string(i),
                                           {-9.0f + static_cast<float>(i % 10) * 2.0f, 0,
                                            -9.0f + static_cast<float>(i / 10) * 1.5f}));
            step();
            ASSERT_EQ(nav().agentCount(), wave.size + 1) << "cycle " << cycle;
            for (NavMeshAgent* a : agents) {
                ASSERT_TRUE(a->isOnNavMesh()) << "cycle " << cycle;
                ASSERT_TRUE(a->SetDestination(at(*a) + Vector3(0, 0, 1.0f)));
            }
            // A few steps, enough for the agents to get moving but not to reach their goals 1
            // away.
            step(3);
            for (NavMeshAgent* a : agents) EXPECT_GT(a->velocity().z, 0.0f) << "cycle " << cycle;
            // The first wave of each size may make the crowd grow; what it reached then is the
            // fixed value for the waves after it.
            if (cycle == 0) grownTo = nav().agentCapacity();
            EXPECT_EQ(nav().agentCapacity(), grownTo) << "cycle " << cycle;
            for (NavMeshAgent* a : agents) Destroy(&a->gameObject());
            // The objects go in this step, and the pointers in `agents` with them. The list itself
            // ends with the cycle.
            step();
            ASSERT_EQ(nav().agentCount(), 1);
        }
        EXPECT_GE(grownTo, wave.size + 1);
        // Room for 6 agents may be at most 44 and for 41 at most 114, so the crowd can't grow far
        // beyond its need.
        EXPECT_LE(grownTo, 2 * (wave.size + 1) + 32);
    }
    ASSERT_TRUE(resident.SetDestination({-4, 0, 8}));
    ASSERT_TRUE(runUntil([&] { return !resident.hasPath(); }, 5.0));
    EXPECT_LT(flatDistance(at(resident), {-4, 0, 8}), 0.05f);
}

TEST_F(NavMeshAgents, OutOfRangeSettingsAreNamedAndTheAgentStillWalks) {
    NavMeshAgent& agent = addAgent("Odd", {-8, 0, -8});
    agent.radius = 0.0f;
    agent.speed = -2.0f;
    step();
    // The number is matched as text with six decimals, so another number format in the message
    // would fail here.
    EXPECT_TRUE(log_.contains("\"Odd\": NavMeshAgent.radius 0.000000 is out of range (more than 0)"));
    EXPECT_TRUE(log_.contains("\"Odd\": NavMeshAgent.speed -2.000000 is out of range (at least 0)"));
    // Only the speed is put right. The radius stays 0, and the agent has to walk even so.
    agent.speed = 3.0f;
    ASSERT_TRUE(agent.SetDestination({-4, 0, -8}));
    EXPECT_TRUE(runUntil([&] { return !agent.hasPath(); }, 4.0));
}

// Four agents crossing paths in the yard; returns where each ends up.
std::vector<Vector3> crossing() {
    // A world of its own for each call, so that nothing is carried over from one run to the next.
    SimWorld sim(SimWorld::Options{});
    sim.world().service<NavWorld>().setNavMesh(bake(yardWithWall()));
    const Vector3 starts[] = {{-8, 0, -8}, {8, 0, -8}, {-8, 0, 8}, {8, 0, 8}};
    std::vector<NavMeshAgent*> agents;
    for (const Vector3& s : starts) {
        GameObject& object = sim.world().createObject("A");
        object.transform().setPosition(s);
        agents.push_back(object.addComponent<NavMeshAgent>());
    }
    sim.step();
    // Each agent heads for the opposite corner: 0 goes to starts[3], from (-8, -8) to (8, 8).
    // Their ways cross, which brings avoidance into the comparison.
    for (size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(starts[3 - i]);
    sim.advance(3.0);
    std::vector<Vector3> out;
    // Positions are copied out because the agents don't outlive `sim`.
    for (NavMeshAgent* a : agents) out.push_back(a->transform().position());
    return out;
}

// A plain TEST without the fixture, so no other world runs beside those made in crossing().
TEST(NavMeshAgentDeterminism, TheSameInputsGiveTheSameMotion) {
    LogCapture log;
    const std::vector<Vector3> first = crossing();
    EXPECT_EQ(crossing(), first);
}

}  // namespace
}  // namespace kz::test
