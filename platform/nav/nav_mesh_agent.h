#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/vector3.h"
#include "platform/nav/nav_mesh.h"

namespace kz {

namespace detail {
class AgentCrowd;
}

enum class ObstacleAvoidanceType {
    NoObstacleAvoidance,
    LowQualityObstacleAvoidance,
    MedQualityObstacleAvoidance,
    GoodQualityObstacleAvoidance,
    HighQualityObstacleAvoidance,
};
KZ_ENUM(ObstacleAvoidanceType, NoObstacleAvoidance, LowQualityObstacleAvoidance, MedQualityObstacleAvoidance,
        GoodQualityObstacleAvoidance, HighQualityObstacleAvoidance)

// A character that walks the navigation mesh to a destination, steering around
// other agents. It owns its object's position (and turn, with updateRotation):
// each frame, after the routines, the object is put where the agent is. Code
// that moves the object itself warps the agent there. A disabled agent, or one
// on a hidden object, leaves the crowd and forgets its path; enabled again it
// starts where its object stands.
class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;             // Top speed [world units per second, >= 0]
    float angularSpeed = 120.0f;    // How fast it turns to face its motion [degrees per second, >= 0]
    float acceleration = 8.0f;      // Speeding up and braking [world units per second squared, >= 0]
    float stoppingDistance = 0.0f;  // Stops this far short of the destination [world units, >= 0]
    float radius = 0.5f;            // Kept apart from other agents by this [world units, > 0]
    float height = 2.0f;            // Agents overlap only within their heights [world units, > 0]
    // Brakes to stop at the destination; off, it arrives at full speed (patrols
    // that pick the next point on arrival).
    bool autoBraking = true;
    float baseOffset = 0.0f;     // Height of the object's origin above the mesh [world units]
    bool updateRotation = true;  // Turns the object (about up) towards where it walks
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::GoodQualityObstacleAvoidance;

    // Plans a path to the mesh point nearest target at once: true for a complete
    // or partial path; false (the old path kept) when the agent is not on the mesh
    // or target is not near it.
    bool SetDestination(const Vector3& target);
    // The destination on the mesh; the agent's own position while it has none.
    Vector3 destination() const;
    // A stopped agent brakes and keeps its path; resuming follows it again.
    bool isStopped() const { return stopped_; }
    void setIsStopped(bool stopped);
    // Halts at once: the velocity is zero from this call, with no braking, and the
    // agent stays stopped (isStopped) until setIsStopped(false) resumes its path.
    void stopNow();
    // World units per second.
    Vector3 velocity() const;
    // Moves the agent at `velocity` [world units per second] in the next step, as
    // far as the crowd allows (it stays on the mesh and clear of others); steering
    // takes over again from there, within `acceleration`. Ignored off the mesh.
    void setVelocity(const Vector3& velocity);
    // The velocity it steers for before acceleration limits it.
    Vector3 desiredVelocity() const;
    // Along the path to its end [world units]; once arrived, the straight distance
    // to the path's end; 0 without a destination.
    float remainingDistance() const;
    // Moves the agent and its object to the mesh point nearest position, keeping
    // its destination; false when there is no mesh near.
    bool Warp(const Vector3& position);
    // Following a path (until it arrives or the path is reset).
    bool hasPath() const;
    // Paths are planned when asked for, so one is never pending.
    bool pathPending() const { return false; }
    NavMeshPathStatus pathStatus() const;
    bool isOnNavMesh() const;
    // Drops the path and destination; the agent brakes to a stop.
    void ResetPath();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class detail::AgentCrowd;
    detail::AgentCrowd* crowd() const;

    int navIndex_ = -1;  // Place among the crowd's agents while enabled
    bool stopped_ = false;
};
KZ_FIELDS(NavMeshAgent, speed, angularSpeed, acceleration, stoppingDistance, radius, height, autoBraking,
          baseOffset, updateRotation, obstacleAvoidanceType)
KZ_OPS(NavMeshAgent, ResetPath, setIsStopped, stopNow)

}  // namespace kz
