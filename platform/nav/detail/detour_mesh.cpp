/*
 * Answers path, nearest-point and ray queries on one Detour tile. Creation copies the baked tile,
 * hands it to Detour and sizes the scratch arrays from the polygon count. A path query maps both
 * ends onto the mesh, searches a corridor of polygons into polys_, straightens it into corners in
 * straight_ and drops those the path can see past. Queries share these arrays, so path() must be
 * read before the next findPath or raycast, and one instance cannot serve two queries at the same
 * time.
 */
#include "platform/nav/detail/detour_mesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <algorithm>
#include <cstring>

#include "platform/nav/detail/detour_tile.h"

namespace kz::detail {

namespace {

// Detour's node pool indexes nodes with 16 bits.
constexpr int kMaxNodes = 65535;
// Walking costs a little under the distance walked, so that the search's
// straight-line estimate counts for more (a mildly weighted A*): on fine meshes
// it searches far fewer polygons, for paths within a few per cent of the
// unweighted ones once their corners are cut.
constexpr float kWalkCostPerUnit = 0.9f;
// Half sizes in Detour's x, y, z order with y up: the search box reaches 2 units to each side and
// 4 up and down.
constexpr float kQueryExtents[3] = {NavMesh::kQueryHorizontalRange, NavMesh::kQueryVerticalRange,
                                    NavMesh::kQueryHorizontalRange};

Vector3 toVector(const float* v) {
    return {v[0], v[1], v[2]};
}
void toFloats(const Vector3& v, float* out) {
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
}

}  // namespace

// The object is owned from the first line, so every early return frees the mesh and the query
// through the destructor. Only the tile copy needs freeing by hand.
std::unique_ptr<DetourMesh> DetourMesh::create(const NavMeshData& data, std::string& error) {
    std::unique_ptr<DetourMesh> self(new DetourMesh());
    self->settings_ = data.settings();
    self->mesh_ = dtAllocNavMesh();
    self->query_ = dtAllocNavMeshQuery();
    // Detour links polygons inside the tile it is given, so it gets its own copy.
    const std::vector<uint8_t>& tile = data.tile_;
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!self->mesh_ || !self->query_ || !copy) {
        dtFree(copy);
        error = "out of memory for the navigation mesh";
        return nullptr;
    }
    std::memcpy(copy, tile.data(), tile.size());
    // The mesh takes over the copy only when init succeeds, and DT_TILE_FREE_DATA then makes it
    // free the bytes itself. After a failure they still belong to this function.
    if (dtStatusFailed(self->mesh_->init(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);
        error = "Detour refused the navigation mesh data";
        return nullptr;
    }
    // A search never visits a polygon twice, so one node per polygon is enough.
    const int polygons = std::max(data.polygonCount(), 1);
    // At least 256 nodes and at most what the pool can index: 100 polygons get 256, 1,000 get
    // 1,001 and 100,000 get 65,535.
    if (dtStatusFailed(self->query_->init(self->mesh_, std::clamp(polygons + 1, 256, kMaxNodes)))) {
        error = "Detour could not set up queries on the navigation mesh";
        return nullptr;
    }
    self->filter_.setAreaCost(kWalkableArea, kWalkCostPerUnit);
    self->polys_.resize(static_cast<size_t>(polygons));
    // Room for one corner per polygon plus the two ends, three floats each: 10 polygons give 12
    // corners in 36 floats.
    self->straight_.resize(static_cast<size_t>(polygons + 2) * 3);
    self->straightRefs_.resize(static_cast<size_t>(polygons + 2));
    self->rayPolys_.resize(static_cast<size_t>(polygons));
    return self;
}

// The query points at the mesh, so it goes first. Both calls accept null, which create relies on
// when an allocation fails.
DetourMesh::~DetourMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// Finding nothing is a success with ref 0 for Detour, so callers need to test only the ref. When
// it is 0, onMesh must not be read.
dtPolyRef DetourMesh::nearest(const float* point, const float* halfExtents, float* onMesh) const {
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(point, halfExtents, &filter_, &ref, onMesh))) return 0;
    return ref;
}

dtPolyRef DetourMesh::nearest(const float* point, float* onMesh) const {
    return nearest(point, kQueryExtents, onMesh);
}

// When the target cannot be reached, Detour still succeeds and returns the corridor to the polygon
// it got closest with. Comparing the last polygon with endRef therefore tells a complete path from
// a partial one. Any failure leaves path() empty.
NavMeshPathStatus DetourMesh::findPath(dtPolyRef startRef, const float* start, dtPolyRef endRef, float* end) {
    pathCount_ = 0;
    dtStatus status = query_->findPath(startRef, endRef, start, end, &filter_, polys_.data(), &pathCount_,
                                       static_cast<int>(polys_.size()));
    if (dtStatusFailed(status) || pathCount_ == 0) {
        pathCount_ = 0;
        return NavMeshPathStatus::PathInvalid;
    }
    const dtPolyRef last = polys_[static_cast<size_t>(pathCount_ - 1)];
    if (last == endRef) return NavMeshPathStatus::PathComplete;
    float closest[3];
    if (dtStatusFailed(query_->closestPointOnPoly(last, end, closest, nullptr))) {
        pathCount_ = 0;
        return NavMeshPathStatus::PathInvalid;
    }
    dtVcopy(end, closest);
    return NavMeshPathStatus::PathPartial;
}

// Fills straight_ with the corners and straightRefs_ with the polygon entered at each one. Returns
// 0 when Detour fails, which includes an empty polygon list.
int DetourMesh::straighten(const float* start, const float* end, std::span<const dtPolyRef> polys) {
    int count = 0;
    const int capacity = static_cast<int>(straight_.size() / 3);
    if (dtStatusFailed(query_->findStraightPath(start, end, polys.data(), static_cast<int>(polys.size()),
                                                straight_.data(), nullptr, straightRefs_.data(), &count,
                                                capacity)))
        return 0;
    return count;
}

// Detour sets t to a huge value when the ray meets no wall, while a t up to 1 is the fraction of
// the way at which it was stopped. The ray writes to rayPolys_ so that the corridor in polys_
// survives.
bool DetourMesh::clearLine(dtPolyRef from, const float* start, const float* end) {
    float t = 0.0f, normal[3];
    int visited = 0;
    const dtStatus status = query_->raycast(from, start, end, &filter_, &t, normal, rayPolys_.data(),
                                            &visited, static_cast<int>(rayPolys_.size()));
    return dtStatusSucceed(status) && t > 1.0f;
}

// Compacts the corners in place; kept never passes i, so no unread corner is overwritten. With
// start, A, B, end: if start sees B, A is dropped. If start then does not see the end, B moves to
// index 1 and the end to index 2, and 3 is returned.
int DetourMesh::dropHiddenCorners(int count) {
    // The search's corridor of polygons is not always the straightest one (on
    // grids least of all): skip every corner the path can see past.
    int kept = 1;
    for (int i = 1; i + 1 < count; ++i) {
        const size_t anchor = static_cast<size_t>(kept - 1);
        if (clearLine(straightRefs_[anchor], &straight_[anchor * 3],
                      &straight_[static_cast<size_t>(i + 1) * 3]))
            continue;
        dtVcopy(&straight_[static_cast<size_t>(kept) * 3], &straight_[static_cast<size_t>(i) * 3]);
        straightRefs_[static_cast<size_t>(kept)] = straightRefs_[static_cast<size_t>(i)];
        ++kept;
    }
    // The loop stops before the last corner, so the end is added here whatever the rays said.
    if (count > 1) {
        dtVcopy(&straight_[static_cast<size_t>(kept) * 3], &straight_[static_cast<size_t>(count - 1) * 3]);
        ++kept;
    }
    // kept starts at 1 even for an empty list, so the minimum keeps 0 corners at 0.
    return std::min(kept, count);
}

void DetourMesh::corners(const float* start, const float* end, std::span<const dtPolyRef> polys,
                         std::vector<Vector3>& out) {
    out.clear();
    const int count = dropHiddenCorners(straighten(start, end, polys));
    for (int i = 0; i < count; ++i) out.push_back(toVector(&straight_[static_cast<size_t>(i) * 3]));
}

// Measures the corners as straightened, without the ray checks that corners() adds, so the result
// can be longer than the path returned there. It is 0 when straightening fails.
float DetourMesh::cornerLength(const float* start, const float* end, std::span<const dtPolyRef> polys) {
    const int count = straighten(start, end, polys);
    float length = 0.0f;
    for (int i = 1; i < count; ++i)
        length += dtVdist(&straight_[static_cast<size_t>(i - 1) * 3], &straight_[static_cast<size_t>(i) * 3]);
    return length;
}

// The output is reset first and the status set last, so each false return leaves an invalid path
// without corners.
bool DetourMesh::calculatePath(const Vector3& from, const Vector3& to, NavMeshPath& out) {
    out.status = NavMeshPathStatus::PathInvalid;
    out.corners.clear();
    float a[3], b[3], start[3], end[3];
    toFloats(from, a);
    toFloats(to, b);
    const dtPolyRef startRef = nearest(a, start);
    const dtPolyRef endRef = nearest(b, end);
    if (!startRef || !endRef) return false;
    // A partial path moves end, so the corners must be made after this call.
    const NavMeshPathStatus status = findPath(startRef, start, endRef, end);
    if (status == NavMeshPathStatus::PathInvalid) return false;
    corners(start, end, path(), out.corners);
    if (out.corners.empty()) return false;
    out.status = status;
    return true;
}

bool DetourMesh::samplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const {
    hit = NavMeshHit{};
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (!(maxDistance > 0.0f)) return false;
    float point[3], onMesh[3];
    toFloats(source, point);
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    if (!nearest(point, extents, onMesh)) return false;
    const float distance = dtVdist(point, onMesh);
    // Detour searched a box, and this trims it to a sphere. With maxDistance 2, a point 1.5 away
    // in both x and z is inside the box but 2.12 away, so it is refused.
    if (distance > maxDistance) return false;
    hit.position = toVector(onMesh);
    hit.normal = Vector3::up();
    hit.distance = distance;
    hit.hit = true;
    return true;
}

// Detour casts along the surface in x and z only, so distances here are horizontal and heights are
// read back from the last polygon visited. True also covers a start off the mesh and a failed
// cast.
bool DetourMesh::raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit) {
    hit = NavMeshHit{};
    float start[3], end[3], onMesh[3];
    toFloats(source, start);
    toFloats(target, end);
    const dtPolyRef startRef = nearest(start, onMesh);
    if (!startRef) {
        // No mesh under the start: stopped where it began.
        hit.position = source;
        hit.hit = true;
        return true;
    }
    float t = 0.0f, normal[3] = {0.0f, 0.0f, 0.0f};
    int visited = 0;
    if (dtStatusFailed(query_->raycast(startRef, onMesh, end, &filter_, &t, normal, polys_.data(), &visited,
                                       static_cast<int>(polys_.size())))) {
        hit.position = toVector(onMesh);
        hit.hit = true;
        return true;
    }
    if (t > 1.0f) {
        // Reached the target: report it on the mesh.
        float at[3];
        dtVcopy(at, end);
        // If the polygon gives no height, at[1] keeps the target's own.
        if (visited > 0) query_->getPolyHeight(polys_[static_cast<size_t>(visited - 1)], end, &at[1]);
        hit.position = toVector(at);
        hit.distance = dtVdist2D(onMesh, end);
        return false;
    }
    float at[3];
    // t is the fraction walked before the wall: 0.25 on a ray of 8 units stops 2 units out. The
    // blended height stands unless the polygon supplies a better one below.
    dtVlerp(at, onMesh, end, t);
    if (visited > 0) query_->getPolyHeight(polys_[static_cast<size_t>(visited - 1)], at, &at[1]);
    hit.position = toVector(at);
    hit.normal = toVector(normal);
    hit.distance = dtVdist2D(onMesh, at);
    hit.hit = true;
    return true;
}

}  // namespace kz::detail
