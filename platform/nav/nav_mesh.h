#pragma once

#include <vector>

#include "platform/core/vector3.h"

namespace kz {

enum class NavMeshPathStatus {
    PathComplete,  // Ends at the target
    PathPartial,   // Ends at the reachable point closest to the target
    PathInvalid,   // No path: an end is off the mesh, or there is no mesh
};

// A path as its corners: the start, every turn, then the end [(x, y, z) world units].
// Reuse one across queries: its storage is kept, so repeated queries do not allocate.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;

    void ClearCorners() { corners.clear(); }
    // Sum of the straight segments between the corners [world units].
    float length() const;
};

struct NavMeshHit {
    Vector3 position;       // The point found on the mesh
    Vector3 normal;         // Up for a sample; the wall's normal for a ray that stopped
    float distance = 0.0f;  // From the query's start [world units]
    bool hit = false;
};

// Queries on the navigation mesh of the current world (World::current()); with no
// world or no mesh every query fails safely.
class NavMesh {
public:
    // Points more than this far (horizontally) or this high above or below the
    // mesh do not map onto it [world units].
    static constexpr float kQueryHorizontalRange = 2.0f;
    static constexpr float kQueryVerticalRange = 4.0f;

    // The shortest path from `from` to `to`: true for a complete or partial path,
    // false (status PathInvalid, no corners) when an end cannot be mapped onto the mesh.
    static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);
    // The nearest mesh point within maxDistance of sourcePosition [world units, > 0].
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance);
    // Walks the mesh surface from source towards target: true when an edge of the mesh
    // stops it first (hit is where), false when target is reached unobstructed.
    static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit);
};

}  // namespace kz
