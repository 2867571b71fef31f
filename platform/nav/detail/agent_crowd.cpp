/*
 * Moves navigation agents through a Detour crowd and writes the result to their transforms. Each
 * agent has an entry, found by the index stored in the agent, and the entry holds its slot in the
 * crowd. A step of advance() places objects that were moved by code, refreshes parameters, updates
 * the crowd, then steers each walking agent and writes its transform. Paths come finished from the
 * mesh; near the end an entry goes from Path to Approach to Arrived, with the velocity requested
 * here instead of by the crowd's corridor steering. A crowd exists only after setMesh() got a
 * mesh.
 */
#include "platform/nav/detail/agent_crowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/nav/detail/describe.h"
#include "platform/nav/detail/detour_mesh.h"
#include "platform/nav/nav_mesh_agent.h"

namespace kz::detail {

namespace {

// Fewest slots a crowd is first made with; add() doubles from there: 32, 64, 128.
constexpr int kInitialCapacity = 32;
// The crowd's neighbour grid is sized by the largest radius; at least this.
constexpr float kMinCrowdRadius = 1.0f;
// Floor for the radius in paramsOf(), which derives the steering ranges from it: a radius of 0
// counts as 0.05, so a moving agent still looks 0.4 around itself and 1.5 along its path.
constexpr float kMinAgentRadius = 0.05f;
constexpr float kMinAgentHeight = 0.1f;
// A crowd corridor holds 256 polygons; longer paths are extended by the crowd as it goes.
constexpr int kCorridorPolys = 255;
// Closer than this to its stopping point, an agent has arrived [world units].
constexpr float kArriveTolerance = 0.01f;
// Of the acceleration, what braking for a stop plans to use.
constexpr float kBrakingShare = 0.75f;
// Slower than this, an agent keeps its facing [world units per second].
constexpr float kTurnMinSpeed = 0.1f;
// Steering ranges in agent radii: neighbours and walls this near are avoided, and
// the path is straightened this far ahead. Wider ranges cost more per agent.
constexpr float kCollisionRangeRadii = 8.0f;
constexpr float kPathOptimizationRadii = 30.0f;

// Adaptive velocity sampling per avoidance quality, low to high: divisions, rings, depth.
struct AvoidancePreset {
    unsigned char divisions, rings, depth;
};
// Indexed by the avoidance type minus one, as paramsOf() computes it: type 1 uses {5, 2, 1}.
// rebuild() copies the rows into the crowd's slots in this order, so the two must stay in step.
constexpr AvoidancePreset kAvoidancePresets[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

Vector3 toVector(const float* v) {
    return {v[0], v[1], v[2]};
}
void toFloats(const Vector3& v, float* out) {
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
}

// The path optimization range is left out because it is derived from the radius, which is
// compared. A parameter that paramsOf() starts to vary must be added here, or advance() won't pass
// its changes on to the crowd.
bool sameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
           a.updateFlags == b.updateFlags && a.obstacleAvoidanceType == b.obstacleAvoidanceType;
}

}  // namespace

AgentCrowd::AgentCrowd() = default;

AgentCrowd::~AgentCrowd() {
    // Detour accepts null here, so an instance that never had a mesh needs no check.
    dtFreeCrowd(crowd_);
}

// Valid only between add() and remove(): outside them the index is no position in the entries. The
// reference lasts until the next add() or remove(), which may move the entries.
AgentCrowd::Entry& AgentCrowd::entryOf(const NavMeshAgent& agent) {
    return entries_[static_cast<size_t>(agent.navIndex_)];
}

const AgentCrowd::Entry& AgentCrowd::entryOf(const NavMeshAgent& agent) const {
    return entries_[static_cast<size_t>(agent.navIndex_)];
}

// Null without a crowd or without a slot in it, so callers need one check for both.
const dtCrowdAgent* AgentCrowd::crowdAgent(const Entry& e) const {
    return crowd_ && e.crowdIndex >= 0 ? crowd_->getAgent(e.crowdIndex) : nullptr;
}

// True only for an agent with a slot and a position on the mesh. The methods that steer or write
// velocities rely on it before they use the crowd's agent.
bool AgentCrowd::walking(const Entry& e) const {
    const dtCrowdAgent* ag = crowdAgent(e);
    return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

// The point on the ground, without baseOffset. A walking agent's comes from the crowd; otherwise
// it is worked back from the transform: an object at height 3 with an offset of 1 stands at 2.
Vector3 AgentCrowd::agentPosition(const Entry& e) const {
    if (const dtCrowdAgent* ag = crowdAgent(e); ag && ag->state == DT_CROWDAGENT_STATE_WALKING)
        return toVector(ag->npos);
    return e.agent->transform().position() - Vector3(0.0f, e.agent->baseOffset, 0.0f);
}

// Depends on the entry's mode and on maxRadius_ as well as on the agent's fields, so advance()
// calls it every step to pick up a change in any of them.
dtCrowdAgentParams AgentCrowd::paramsOf(const Entry& e) const {
    const NavMeshAgent& agent = *e.agent;
    dtCrowdAgentParams p{};
    p.radius = std::max(agent.radius, kMinAgentRadius);
    p.height = std::max(agent.height, kMinAgentHeight);
    p.maxAcceleration = std::max(agent.acceleration, 0.0f);
    // A stopped agent keeps its path and target and only loses its speed, so it goes on along the
    // same path once it is no longer stopped.
    p.maxSpeed = agent.isStopped() ? 0.0f : std::max(agent.speed, 0.0f);
    p.pathOptimizationRange = p.radius * kPathOptimizationRadii;
    // No separation force: it reaches across the whole query range (walls
    // included) and pushes agents off their line; avoidance keeps them apart.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // An agent holding still has nothing to avoid: it only needs the neighbours
    // that overlap it, to be pushed aside by them.
    const bool moving = e.mode == Mode::Path || e.mode == Mode::Approach;
    // Two agents overlap only when their centres are closer than the sum of their radii, so radius
    // plus the largest radius finds every such neighbour. With a radius of 0.5 and a largest of 1,
    // a holding agent looks 1.5 around itself, a moving one 4.
    p.collisionQueryRange = moving ? p.radius * kCollisionRangeRadii : p.radius + maxRadius_;
    if (moving && agent.obstacleAvoidanceType != ObstacleAvoidanceType::NoObstacleAvoidance) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType =
            static_cast<unsigned char>(static_cast<int>(agent.obstacleAvoidanceType) - 1);
    }
    return p;
}

// Without a mesh the crowd goes, but the entries keep their modes and destinations. When a mesh
// comes later, rebuild() joins them again and those that were heading somewhere plan anew.
void AgentCrowd::setMesh(DetourMesh* mesh) {
    mesh_ = mesh;
    if (!mesh_) {
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        capacity_ = 0;
        for (Entry& e : entries_) e.crowdIndex = -1;
        return;
    }
    float radius = kMinCrowdRadius;
    for (const Entry& e : entries_) radius = std::max(radius, e.agent->radius);
    rebuild(std::max(kInitialCapacity, count()), radius);
}

// Needs a mesh. If the crowd can't be made, every entry is left without a slot and capacity_ is 0,
// so the next add() counts as full and tries again.
void AgentCrowd::rebuild(int capacity, float maxRadius) {
    // Agents keep their momentum across a new crowd.
    std::vector<Vector3> velocities(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i)
        if (const dtCrowdAgent* ag = crowdAgent(entries_[i])) velocities[i] = toVector(ag->vel);

    dtFreeCrowd(crowd_);
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(capacity, maxRadius, mesh_->mesh())) {
        Log::error("nav", "cannot make a crowd of " + std::to_string(capacity) + " agents");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        capacity_ = 0;
        for (Entry& e : entries_) e.crowdIndex = -1;
        return;
    }
    for (size_t i = 0; i < std::size(kAvoidancePresets); ++i) {
        // Starts from a copy of the crowd's own values, so the settings other than the sampling
        // pattern keep Detour's defaults.
        dtObstacleAvoidanceParams params = *crowd_->getObstacleAvoidanceParams(static_cast<int>(i));
        params.adaptiveDivs = kAvoidancePresets[i].divisions;
        params.adaptiveRings = kAvoidancePresets[i].rings;
        params.adaptiveDepth = kAvoidancePresets[i].depth;
        crowd_->setObstacleAvoidanceParams(static_cast<int>(i), &params);
    }
    capacity_ = capacity;
    // Must be set before the agents join, as paramsOf() reads it.
    maxRadius_ = maxRadius;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // Cleared before join(): the old index means nothing in the new crowd, and agentPosition()
        // would otherwise read whichever agent sits in that slot. Without it the position comes
        // from the transform.
        e.crowdIndex = -1;
        join(e);
        // Only after join(), because place() zeroes the velocity.
        if (walking(e)) toFloats(velocities[i], crowd_->getEditableAgent(e.crowdIndex)->vel);
    }
}

// Gives the entry a slot, places it on the mesh and resumes its path if it was heading somewhere.
// The crowd must exist.
void AgentCrowd::join(Entry& e) {
    const Vector3 position = agentPosition(e);
    float p[3];
    toFloats(position, p);
    e.applied = paramsOf(e);
    // A negative index means that no slot was free. The entry then stays in the list but doesn't
    // count as walking, so steps pass it over.
    e.crowdIndex = crowd_->addAgent(p, &e.applied);
    if (e.crowdIndex < 0) {
        Log::error("nav", "the crowd has no room for " + describe(e.agent->gameObject()));
        return;
    }
    // Marks the transform as seen, or the next followMovedObject() would place the agent again and
    // drop its velocity.
    e.syncedVersion = e.agent->transform().version();
    const bool heading = e.mode == Mode::Path || e.mode == Mode::Approach;
    if (place(e, position) && heading && plan(e)) return;
    // Off the mesh it keeps its aim, to go on once code moves it back.
    if (heading && walking(e)) e.mode = Mode::Idle;
    hold(e);
}

void AgentCrowd::add(NavMeshAgent& agent) {
    // The index the entry is about to get: the count before it is appended.
    agent.navIndex_ = count();
    entries_.push_back(Entry{});
    Entry& e = entries_.back();
    e.agent = &agent;
    e.syncedVersion = agent.transform().version();
    // Without a mesh the entry only waits in the list; setMesh() joins it later.
    if (!mesh_) return;
    // Slots freed by removed agents are reused; the crowd is only made again when
    // it is full (doubling, so waves of spawns rebuild it a bounded number of
    // times) or for a wider agent than its neighbour grid was sized for.
    const bool full = count() > capacity_;
    // Rebuilding joins every entry, the new one included, hence the either-or. With 32 slots
    // taken, the 33rd agent gives max(32, 64, 33) = 64. When only the radius is too large, the
    // capacity stays.
    if (!crowd_ || full || agent.radius > maxRadius_)
        rebuild(full ? std::max({kInitialCapacity, capacity_ * 2, count()}) : capacity_,
                std::max({kMinCrowdRadius, maxRadius_, agent.radius}));
    else
        join(e);
}

// Does nothing for an agent that isn't in the list, so a second call is harmless.
void AgentCrowd::remove(NavMeshAgent& agent) {
    const int index = agent.navIndex_;
    if (index < 0 || index >= count()) return;
    if (crowd_ && entries_[static_cast<size_t>(index)].crowdIndex >= 0)
        crowd_->removeAgent(entries_[static_cast<size_t>(index)].crowdIndex);
    entries_.erase(entries_.begin() + index);
    // Later entries moved down by one, so their agents' indices must follow. Crowd slots are
    // numbered separately and don't move.
    for (int i = index; i < count(); ++i) entries_[static_cast<size_t>(i)].agent->navIndex_ = i;
    agent.navIndex_ = -1;
}

// Puts the agent at the mesh point nearest to the position and forgets its motion, walls,
// neighbours and corners, which belong to the old place. False when no mesh is near. It leaves the
// crowd's target alone, so callers follow it with plan() or hold().
bool AgentCrowd::place(Entry& e, const Vector3& position) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(e.crowdIndex);
    float p[3], onMesh[3];
    toFloats(position, p);
    const dtPolyRef ref = mesh_->nearest(p, onMesh);
    dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
    ag->boundary.reset();
    ag->nneis = 0;
    ag->ncorners = 0;
    ag->topologyOptTime = 0.0f;
    e.remainingFrame = -1;
    if (!ref) {
        // Off the mesh: the crowd leaves it alone until code moves it back on.
        ag->corridor.reset(0, p);
        dtVcopy(ag->npos, p);
        ag->state = DT_CROWDAGENT_STATE_INVALID;
        return false;
    }
    // The corridor shrinks to the one polygon underfoot, from which plan() starts its search.
    ag->corridor.reset(ref, onMesh);
    dtVcopy(ag->npos, onMesh);
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    e.warnedOffMesh = false;
    return true;
}

// Replaces the crowd's target but not the entry's mode, which is up to the caller.
void AgentCrowd::hold(Entry& e) {
    if (!crowd_ || e.crowdIndex < 0) return;
    // A zero velocity request brakes; a plain reset would keep the last steering.
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    crowd_->requestMoveVelocity(e.crowdIndex, zero);
}

// Finds a path from the agent's polygon to the stored destination and makes it the crowd's target.
// Each failure returns before anything is written, so an earlier path goes on undisturbed when a
// new one can't be found.
bool AgentCrowd::plan(Entry& e) {
    if (!walking(e)) return false;
    dtCrowdAgent* ag = crowd_->getEditableAgent(e.crowdIndex);
    float target[3], end[3];
    toFloats(e.destination, target);
    const dtPolyRef endRef = mesh_->nearest(target, end);
    if (!endRef) return false;
    const NavMeshPathStatus status = mesh_->findPath(ag->corridor.getFirstPoly(), ag->npos, endRef, end);
    if (status == NavMeshPathStatus::PathInvalid) return false;
    const std::span<const dtPolyRef> path = mesh_->path();
    // A path of 400 polygons gives the corridor its first 255. It then ends at the point of the
    // 255th that is closest to the real end.
    const int corridorCount = std::min(static_cast<int>(path.size()), kCorridorPolys);
    float corridorEnd[3];
    dtVcopy(corridorEnd, end);
    if (corridorCount < static_cast<int>(path.size()))
        mesh_->query().closestPointOnPoly(path[static_cast<size_t>(corridorCount - 1)], end, corridorEnd,
                                          nullptr);
    ag->corridor.setCorridor(corridorEnd, path.data(), corridorCount);
    ag->boundary.reset();
    // Handed over as a finished request: the crowd only steers, and extends the
    // corridor itself when it had to be cut short.
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    // The target is the end of the whole path, even when the corridor stops short of it. steer()
    // and remainingDistance() compare the corridor's last polygon with endRef to tell the two
    // cases apart.
    ag->targetRef = path.back();
    dtVcopy(ag->targetPos, end);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.0f;
    e.pathEnd = toVector(end);
    e.endRef = path.back();
    e.status = status;
    e.mode = Mode::Path;
    e.remainingFrame = -1;
    return true;
}

// Notices a transform changed by other code: its version differs from the one noted after the last
// write from here. The agent is placed where the object now is and, if it was heading somewhere,
// plans again from there.
void AgentCrowd::followMovedObject(Entry& e) {
    const Transform& t = e.agent->transform();
    if (!crowd_ || e.crowdIndex < 0 || t.version() == e.syncedVersion) return;
    e.syncedVersion = t.version();
    const bool heading = e.mode == Mode::Path || e.mode == Mode::Approach;
    if (place(e, t.position() - Vector3(0.0f, e.agent->baseOffset, 0.0f)) && heading && plan(e)) return;
    if (heading && walking(e)) e.mode = Mode::Idle;
    hold(e);
}

// The target is moved to the nearest point of the mesh. False when the agent is off the mesh, no
// mesh is near the target or no path is found.
bool AgentCrowd::setDestination(NavMeshAgent& agent, const Vector3& target) {
    Entry& e = entryOf(agent);
    followMovedObject(e);
    if (!walking(e)) {
        // Warns once per stay off the mesh; place() clears the flag when the agent is back on.
        if (!e.warnedOffMesh)
            Log::warning("nav",
                         "SetDestination: " + describe(agent.gameObject()) + " is not on a navigation mesh");
        e.warnedOffMesh = true;
        return false;
    }
    float t[3], onMesh[3];
    toFloats(target, t);
    if (!mesh_->nearest(t, onMesh)) return false;
    // plan() reads the destination from the entry, so the new one is stored first and the old one
    // put back on failure, to match the path the agent still follows.
    const Vector3 previous = e.destination;
    const bool had = e.hasDestination;
    e.destination = toVector(onMesh);
    e.hasDestination = true;
    if (plan(e)) return true;
    e.destination = previous;
    e.hasDestination = had;
    return false;
}

void AgentCrowd::resetPath(NavMeshAgent& agent) {
    Entry& e = entryOf(agent);
    e.hasDestination = false;
    e.mode = Mode::Idle;
    e.status = NavMeshPathStatus::PathInvalid;
    hold(e);
}

// Checks the target before it changes anything, so a failed warp leaves agent and object where
// they were. A destination survives the move if a path to it is found from the new place.
bool AgentCrowd::warp(NavMeshAgent& agent, const Vector3& position) {
    Entry& e = entryOf(agent);
    if (!crowd_ || e.crowdIndex < 0) return false;
    float p[3], onMesh[3];
    toFloats(position, p);
    if (!mesh_->nearest(p, onMesh)) return false;
    const bool heading = e.mode == Mode::Path || e.mode == Mode::Approach;
    place(e, toVector(onMesh));
    if (!(heading && plan(e))) {
        if (heading) e.mode = Mode::Idle;
        hold(e);
    }
    Transform& t = agent.transform();
    t.setPosition(toVector(onMesh) + Vector3(0.0f, agent.baseOffset, 0.0f));
    // Read after setPosition(), so that this move isn't taken for one made by other code.
    e.syncedVersion = t.version();
    return true;
}

Vector3 AgentCrowd::destination(const NavMeshAgent& agent) const {
    const Entry& e = entryOf(agent);
    return e.hasDestination ? e.destination : agentPosition(e);
}

Vector3 AgentCrowd::velocity(const NavMeshAgent& agent) const {
    const Entry& e = entryOf(agent);
    return walking(e) ? toVector(crowdAgent(e)->vel) : Vector3::zero();
}

void AgentCrowd::setVelocity(NavMeshAgent& agent, const Vector3& velocity) {
    Entry& e = entryOf(agent);
    // Has to come first: placing a moved object zeroes its velocity and would undo the one set
    // below.
    followMovedObject(e);
    if (!walking(e)) return;
    toFloats(velocity, crowd_->getEditableAgent(e.crowdIndex)->vel);
    // Writing the velocity isn't enough, since the crowd would steer it back towards its own
    // choice within the step. The flag makes advance() hold it through one update; while paused it
    // stays pending.
    e.velocitySet = true;
    e.setVelocity = velocity;
}

// Also drops a velocity still waiting from setVelocity(), which the next step would bring back.
// Target and mode stay, so an agent that isn't stopped speeds up again.
void AgentCrowd::stopNow(NavMeshAgent& agent) {
    Entry& e = entryOf(agent);
    e.velocitySet = false;
    if (!walking(e)) return;
    dtCrowdAgent* ag = crowd_->getEditableAgent(e.crowdIndex);
    dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
}

// Runs just before the crowd's update and is undone by restoreTarget() just after it. The velocity
// request overwrites the crowd's target, so state, polygon and position are saved first.
void AgentCrowd::applySetVelocity(Entry& e) {
    if (!e.velocitySet) return;
    if (!walking(e)) {
        // Cleared here so that restoreTarget() doesn't write back a target that was never saved.
        e.velocitySet = false;
        return;
    }
    dtCrowdAgent* ag = crowd_->getEditableAgent(e.crowdIndex);
    e.heldTargetState = ag->targetState;
    e.heldTargetRef = ag->targetRef;
    e.heldTargetPos = toVector(ag->targetPos);
    // Moving at it already and asking for it, the crowd integrates no change.
    float v[3];
    toFloats(e.setVelocity, v);
    dtVcopy(ag->vel, v);
    crowd_->requestMoveVelocity(e.crowdIndex, v);
}

void AgentCrowd::restoreTarget(Entry& e) {
    if (!e.velocitySet) return;
    e.velocitySet = false;
    // The corridor was kept through the step; the path goes on from here.
    dtCrowdAgent* ag = crowd_->getEditableAgent(e.crowdIndex);
    ag->targetState = e.heldTargetState;
    ag->targetRef = e.heldTargetRef;
    toFloats(e.heldTargetPos, ag->targetPos);
    ag->targetReplan = false;
}

Vector3 AgentCrowd::desiredVelocity(const NavMeshAgent& agent) const {
    const Entry& e = entryOf(agent);
    return walking(e) ? toVector(crowdAgent(e)->nvel) : Vector3::zero();
}

// 0 when idle or off the mesh, and the straight distance to the end when approaching or arrived.
// Along a path the corridor is measured once a frame and the result kept. Beyond a shortened
// corridor a straight line stands in: 80 along it and 25 from its end to the path's make 105.
float AgentCrowd::remainingDistance(const NavMeshAgent& agent) {
    Entry& e = entryOf(agent);
    if (!walking(e) || e.mode == Mode::Idle) return 0.0f;
    const dtCrowdAgent* ag = crowdAgent(e);
    if (e.mode != Mode::Path) return Vector3::Distance(toVector(ag->npos), e.pathEnd);
    const int64_t frame = Time::frameCount();
    if (e.remainingFrame == frame) return e.remaining;
    const dtPathCorridor& corridor = ag->corridor;
    const std::span<const dtPolyRef> polys(corridor.getPath(), static_cast<size_t>(corridor.getPathCount()));
    e.remaining = mesh_->cornerLength(corridor.getPos(), corridor.getTarget(), polys);
    // A corridor cut short ends before the path does.
    if (corridor.getLastPoly() != e.endRef)
        e.remaining += Vector3::Distance(toVector(corridor.getTarget()), e.pathEnd);
    e.remainingFrame = frame;
    return e.remaining;
}

// An agent that has arrived no longer has a path, though its destination and status stay.
bool AgentCrowd::hasPath(const NavMeshAgent& agent) const {
    const Entry& e = entryOf(agent);
    return walking(e) && (e.mode == Mode::Path || e.mode == Mode::Approach);
}

NavMeshPathStatus AgentCrowd::pathStatus(const NavMeshAgent& agent) const {
    return entryOf(agent).status;
}

bool AgentCrowd::isOnNavMesh(const NavMeshAgent& agent) const {
    return walking(entryOf(agent));
}

// How far from the end the approach starts: the stopping distance, plus the longer of the braking
// distance and two radii, plus one step's travel so that the start isn't missed. With speed 8,
// acceleration 8, radius 0.5, no stopping distance and dt 0.02: max(1, 64 / 16) + 0.16 = 4.16.
float AgentCrowd::approachRadius(const Entry& e, float dt) const {
    const NavMeshAgent& a = *e.agent;
    const float speed = std::max(a.speed, 0.0f);
    const float braking =
        a.autoBraking && a.acceleration > 0.0f ? speed * speed / (2.0f * a.acceleration) : 0.0f;
    // Wider than the crowd's own slow-down zone (two radii), so that never applies.
    return std::max(a.stoppingDistance, 0.0f) +
           std::max(2.0f * std::max(a.radius, kMinAgentRadius), braking) + speed * dt;
}

// Called for walking agents after the crowd's update, so corners and position are those of this
// step.
void AgentCrowd::steer(Entry& e, float dt) {
    const dtCrowdAgent* ag = crowdAgent(e);
    if (e.mode == Mode::Path) {
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            if (!plan(e)) {
                e.mode = Mode::Idle;
                e.status = NavMeshPathStatus::PathInvalid;
                hold(e);
            }
            return;
        }
        // Being close isn't enough, as the end may lie behind a wall. The straight run in begins
        // only when no corner is left before it.
        const bool endInSight =
            ag->ncorners == 0 || (ag->ncorners == 1 && (ag->cornerFlags[0] & DT_STRAIGHTPATH_END));
        float end[3];
        toFloats(e.pathEnd, end);
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->corridor.getLastPoly() != e.endRef ||
            !endInSight || dtVdist2D(ag->npos, end) > approachRadius(e, dt))
            return;
        e.mode = Mode::Approach;
    }
    if (e.mode == Mode::Approach) approach(e, dt);
}

// Steers straight at the end with velocity requests. dt must be above 0, which advance() ensures.
void AgentCrowd::approach(Entry& e, float dt) {
    const dtCrowdAgent* ag = crowdAgent(e);
    const NavMeshAgent& a = *e.agent;
    Vector3 to = e.pathEnd - toVector(ag->npos);
    to.y = 0.0f;
    const float distance = to.magnitude();
    const float left = distance - std::max(a.stoppingDistance, 0.0f);
    const Vector3 velocity(ag->vel[0], 0.0f, ag->vel[2]);
    // Moving away from the end means it was just overshot. Then anything within one step's travel
    // counts as arrived, so the agent doesn't turn back and circle: at speed 3 and dt 0.02 that is
    // 0.06 plus the tolerance.
    const bool passing = Vector3::Dot(to, velocity) < 0.0f;
    if (left <= kArriveTolerance || (passing && left <= velocity.magnitude() * dt + kArriveTolerance)) {
        e.mode = Mode::Arrived;
        hold(e);
        return;
    }
    // Pushed well off the straight run in: plan again from here.
    if (distance > 2.0f * approachRadius(e, dt)) {
        if (!plan(e)) {
            e.mode = Mode::Idle;
            hold(e);
        }
        return;
    }
    // With autoBraking, acceleration 8 and 3 units left, the braking limit below is sqrt(2 * 0.75
    // * 8 * 3) = 6.
    float speed = a.isStopped() ? 0.0f : std::max(a.speed, 0.0f);
    // Braking a little gentler than `acceleration` from this speed stops at the end,
    // with room for the frame the crowd takes to follow.
    if (a.autoBraking)
        speed = std::min(speed, std::sqrt(2.0f * kBrakingShare * std::max(a.acceleration, 0.0f) * left));
    // No faster than covers the rest in this step: 0.05 left at dt 0.02 allows 2.5. The division
    // by distance below is sound because distance is at least left, which is above the tolerance
    // here.
    speed = std::min(speed, left / dt);
    float request[3];
    toFloats(to * (speed / distance), request);
    crowd_->requestMoveVelocity(e.crowdIndex, request);
}

void AgentCrowd::writeTransform(Entry& e, float dt) {
    const dtCrowdAgent* ag = crowdAgent(e);
    const NavMeshAgent& a = *e.agent;
    Transform& t = e.agent->transform();
    const Vector3 position = toVector(ag->npos) + Vector3(0.0f, a.baseOffset, 0.0f);
    // Written only on a real change, so an agent at rest doesn't touch its transform every frame.
    if (t.position() != position) t.setPosition(position);
    const Vector3 heading(ag->vel[0], 0.0f, ag->vel[2]);
    // The heading is level, so slopes don't tilt the object. Each step turns it by at most
    // angularSpeed * dt: 120 at dt 0.02 allows 2.4.
    if (a.updateRotation && a.angularSpeed > 0.0f && heading.magnitude() > kTurnMinSpeed) {
        const Quaternion current = t.rotation();
        const Quaternion turned =
            Quaternion::RotateTowards(current, Quaternion::LookRotation(heading), a.angularSpeed * dt);
        if (!(turned == current)) t.setRotation(turned);
    }
    // Last, after both writes; otherwise the next step would take them for a move by other code
    // and place the agent again.
    e.syncedVersion = t.version();
}

void AgentCrowd::advance(float dt) {
    if (!crowd_) return;
    for (Entry& e : entries_) followMovedObject(e);

    float radius = maxRadius_;
    for (const Entry& e : entries_) radius = std::max(radius, e.agent->radius);
    // Before the parameters are refreshed, since they use maxRadius_. The rebuild can fail and
    // leave no crowd, hence the second check.
    if (radius > maxRadius_) rebuild(capacity_, radius);
    if (!crowd_) return;
    for (Entry& e : entries_) {
        if (e.crowdIndex < 0) continue;
        const dtCrowdAgentParams p = paramsOf(e);
        if (!sameParams(p, e.applied)) {
            crowd_->updateAgentParameters(e.crowdIndex, &p);
            e.applied = p;
        }
    }

    // Paused: nothing moves, so no transform changes either.
    if (!(dt > 0.0f)) return;
    for (Entry& e : entries_) applySetVelocity(e);
    // Moves all agents together, so every held velocity has to be in place before it and targets
    // are restored only after it.
    crowd_->update(dt, nullptr);
    for (Entry& e : entries_) {
        restoreTarget(e);
        if (!walking(e)) continue;
        steer(e, dt);
        writeTransform(e, dt);
        // The agent has moved, so a distance measured earlier in this frame no longer holds.
        e.remainingFrame = -1;
    }
}

}  // namespace kz::detail
