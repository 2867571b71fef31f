/*
 * Forwards the static queries to the current NavWorld; without one, each gives a fixed failure
 * result and resets its output, so a reused path or hit keeps nothing stale.
 */
#include "platform/nav/nav_mesh.h"

#include "platform/nav/nav_world.h"

namespace kz {

// Starts at the second corner, so a path with no corners or just one has length 0.
float NavMeshPath::length() const {
    float total = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) total += Vector3::Distance(corners[i - 1], corners[i]);
    return total;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
    if (NavWorld* nav = NavWorld::current()) return nav->calculatePath(from, to, path);
    path.status = NavMeshPathStatus::PathInvalid;
    path.corners.clear();
    return false;
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance) {
    if (NavWorld* nav = NavWorld::current()) return nav->samplePosition(sourcePosition, hit, maxDistance);
    hit = NavMeshHit{};
    return false;
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit) {
    if (NavWorld* nav = NavWorld::current()) return nav->raycast(source, target, hit);
    // With no mesh to walk, the ray counts as stopped at its source, so false still means a clear
    // way.
    hit = NavMeshHit{};
    hit.position = source;
    hit.hit = true;
    return true;
}

}  // namespace kz
