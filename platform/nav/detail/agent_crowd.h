#pragma once

#include <DetourCrowd.h>

#include <cstdint>
#include <vector>

#include "platform/core/vector3.h"
#include "platform/nav/nav_mesh.h"

namespace kz {
class NavMeshAgent;
}

namespace kz::detail {

class DetourMesh;

// The agents of a world on a Detour crowd. Paths are planned at once with the
// mesh's query and handed to the crowd, which steers and avoids; the last
// stretch to the destination is driven here, so that agents brake (or not) and
// arrive in finite time.
class AgentCrowd {
public:
    AgentCrowd();
    ~AgentCrowd();
    AgentCrowd(const AgentCrowd&) = delete;
    AgentCrowd& operator=(const AgentCrowd&) = delete;

    // The mesh agents walk (null for none); agents are placed again where their
    // objects stand, and those heading somewhere plan again.
    void setMesh(DetourMesh* mesh);

    // Registration from the agents' onEnable/onDisable; the crowd keeps the
    // pointer only while registered.
    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);
    int count() const { return static_cast<int>(entries_.size()); }
    // Agents the crowd has room for before it is rebuilt larger (0 without a mesh).
    int capacity() const { return capacity_; }

    bool setDestination(NavMeshAgent& agent, const Vector3& target);
    void resetPath(NavMeshAgent& agent);
    bool warp(NavMeshAgent& agent, const Vector3& position);
    Vector3 destination(const NavMeshAgent& agent) const;
    Vector3 velocity(const NavMeshAgent& agent) const;
    void setVelocity(NavMeshAgent& agent, const Vector3& velocity);
    // Zeroes the velocity now; the agent's stop keeps it at zero.
    void stopNow(NavMeshAgent& agent);
    Vector3 desiredVelocity(const NavMeshAgent& agent) const;
    float remainingDistance(const NavMeshAgent& agent);
    bool hasPath(const NavMeshAgent& agent) const;
    NavMeshPathStatus pathStatus(const NavMeshAgent& agent) const;
    bool isOnNavMesh(const NavMeshAgent& agent) const;

    // The frame: warps for objects moved by code, settings changed on agents,
    // one crowd update by `dt` scaled seconds, then every object's transform.
    void advance(float dt);

private:
    enum class Mode : uint8_t {
        Idle,      // No destination, or reset: holds still
        Path,      // Following the crowd's corridor
        Approach,  // End in sight: driven straight at it
        Arrived,   // Reached the end; holds still
    };
    struct Entry {
        NavMeshAgent* agent = nullptr;
        int crowdIndex = -1;
        Mode mode = Mode::Idle;
        NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
        bool hasDestination = false;
        bool warnedOffMesh = false;
        Vector3 destination;  // Mapped onto the mesh
        Vector3 pathEnd;      // Where the current path ends (short of the destination when partial)
        dtPolyRef endRef = 0;
        uint64_t syncedVersion = 0;  // The transform's version after the last write or warp
        dtCrowdAgentParams applied{};
        float remaining = 0.0f;
        int64_t remainingFrame = -1;
        // A velocity set by code, used for the next step only.
        bool velocitySet = false;
        Vector3 setVelocity;
        // The crowd target the set velocity stands in for, put back after the step.
        unsigned char heldTargetState = DT_CROWDAGENT_TARGET_NONE;
        dtPolyRef heldTargetRef = 0;
        Vector3 heldTargetPos;
    };

    Entry& entryOf(const NavMeshAgent& agent);
    const Entry& entryOf(const NavMeshAgent& agent) const;
    const dtCrowdAgent* crowdAgent(const Entry& e) const;
    bool walking(const Entry& e) const;

    void rebuild(int capacity, float maxRadius);
    void join(Entry& e);
    dtCrowdAgentParams paramsOf(const Entry& e) const;
    bool plan(Entry& e);
    void hold(Entry& e);
    bool place(Entry& e, const Vector3& position);
    void followMovedObject(Entry& e);
    void steer(Entry& e, float dt);
    void approach(Entry& e, float dt);
    void writeTransform(Entry& e, float dt);
    void applySetVelocity(Entry& e);
    void restoreTarget(Entry& e);
    float approachRadius(const Entry& e, float dt) const;
    Vector3 agentPosition(const Entry& e) const;

    DetourMesh* mesh_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    int capacity_ = 0;
    float maxRadius_ = 0.0f;
    std::vector<Entry> entries_;
};

}  // namespace kz::detail
