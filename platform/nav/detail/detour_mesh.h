#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_data.h"

namespace kz::detail {

// One Detour mesh with its query object and the scratch space queries need,
// sized once for the mesh so that no query allocates.
class DetourMesh {
public:
    // Null with `error` set when Detour refuses the data.
    static std::unique_ptr<DetourMesh> create(const NavMeshData& data, std::string& error);
    ~DetourMesh();
    DetourMesh(const DetourMesh&) = delete;
    DetourMesh& operator=(const DetourMesh&) = delete;

    dtNavMesh* mesh() const { return mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }
    const NavMeshBuildSettings& settings() const { return settings_; }

    // The polygon nearest to `point` within `halfExtents` [(x, y, z)], 0 when none;
    // `onMesh` gets the closest point on it.
    dtPolyRef nearest(const float* point, const float* halfExtents, float* onMesh) const;
    // The same with the range of the NavMesh queries.
    dtPolyRef nearest(const float* point, float* onMesh) const;

    // The polygons from start to end (see path()). For a partial path `end` moves
    // to the reachable point closest to it.
    NavMeshPathStatus findPath(dtPolyRef startRef, const float* start, dtPolyRef endRef, float* end);
    std::span<const dtPolyRef> path() const { return {polys_.data(), static_cast<size_t>(pathCount_)}; }

    // The corners of a polygon path, start and end included.
    void corners(const float* start, const float* end, std::span<const dtPolyRef> polys,
                 std::vector<Vector3>& out);
    // The length of the same corners [world units].
    float cornerLength(const float* start, const float* end, std::span<const dtPolyRef> polys);

    bool calculatePath(const Vector3& from, const Vector3& to, NavMeshPath& out);
    bool samplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const;
    bool raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit);

private:
    DetourMesh() = default;
    int straighten(const float* start, const float* end, std::span<const dtPolyRef> polys);
    int dropHiddenCorners(int count);
    bool clearLine(dtPolyRef from, const float* start, const float* end);

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    NavMeshBuildSettings settings_;
    std::vector<dtPolyRef> polys_;
    int pathCount_ = 0;
    std::vector<float> straight_;
    std::vector<dtPolyRef> straightRefs_;
    std::vector<dtPolyRef> rayPolys_;
};

}  // namespace kz::detail
