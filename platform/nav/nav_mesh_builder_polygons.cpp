// NavMeshBuilder::FromPolygons: meshes given as polygons, without a bake.
#include "platform/nav/nav_mesh_builder.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/nav/detail/detour_tile.h"

namespace kz {

namespace {

// Vertex indices are 16-bit, with the top values reserved.
constexpr int kMaxGridCoordinate = 0xfffe;
// Neighbour links are 16-bit with the top bit marking tile edges.
constexpr int kMaxPolygons = 0x7fff;
// A packed polygon row holds this many vertex slots followed by as many neighbour slots.
constexpr int kVerts = DT_VERTS_PER_POLYGON;

// A vertex in whole cells counted from the lowest corner: x and z in steps of cellSize, y in steps
// of cellHeight. Being integers, equal points compare equal exactly.
struct GridVertex {
    int x, y, z;
};

// The index is the caller's own, counted from 0 and before any splitting.
std::string polygonName(int index) {
    return "polygon " + std::to_string(index);
}

// Twice the signed area in the x-z plane: positive when the vertices turn
// anticlockwise seen from above (+x right, +z up the page).
int64_t doubleArea(const std::vector<int>& poly, const std::vector<GridVertex>& verts) {
    // Taking (x, z) corners (0,0), (1,0), (1,1), (0,1), the terms are 0 + 1 + 1 + 0 = 2, twice the
    // unit square. Coordinates reach 65534, so a single product can exceed 32 bits.
    int64_t area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const GridVertex& a = verts[static_cast<size_t>(poly[i])];
        const GridVertex& b = verts[static_cast<size_t>(poly[(i + 1) % poly.size()])];
        area += static_cast<int64_t>(a.x) * b.z - static_cast<int64_t>(b.x) * a.z;
    }
    return area;
}

// Compares the turn at each corner with the polygon's winding, given as sign 1 or -1. A corner on
// a straight line turns by 0 and passes. Height plays no part, since only x and z are used.
bool convex(const std::vector<int>& poly, const std::vector<GridVertex>& verts, int64_t sign) {
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const GridVertex& a = verts[static_cast<size_t>(poly[i])];
        const GridVertex& b = verts[static_cast<size_t>(poly[(i + 1) % n])];
        const GridVertex& c = verts[static_cast<size_t>(poly[(i + 2) % n])];
        const int64_t turn =
            static_cast<int64_t>(b.x - a.x) * (c.z - b.z) - static_cast<int64_t>(b.z - a.z) * (c.x - b.x);
        if (turn * sign < 0) return false;
    }
    return true;
}

}  // namespace

// Works in passes: check the sizes and vertices, snap vertices to the grid, wind and split each
// polygon, link shared edges, then pack it all in the layout Detour takes from Recast. Merging in
// the snap pass matters for linking, which compares vertex indices and not positions.
NavMeshData NavMeshBuilder::FromPolygons(std::span<const Vector3> vertices, std::span<const int> indices,
                                         std::span<const int> polygonSizes,
                                         const NavMeshBuildSettings& settings, std::string& error) {
    error = settings.validate();
    if (!error.empty()) return {};
    if (vertices.empty() || polygonSizes.empty()) {
        error = "there are no polygons";
        return {};
    }
    size_t total = 0;
    for (size_t i = 0; i < polygonSizes.size(); ++i) {
        if (polygonSizes[i] < 3) {
            error = polygonName(static_cast<int>(i)) + " has " + std::to_string(polygonSizes[i]) +
                    " vertices; it needs at least 3";
            return {};
        }
        total += static_cast<size_t>(polygonSizes[i]);
    }
    // Once the totals agree, reading indices one after another in the polygon loop cannot run past
    // the end.
    if (total != indices.size()) {
        error = "the polygon sizes add up to " + std::to_string(total) + " indices, but " +
                std::to_string(indices.size()) + " are given";
        return {};
    }
    // The bounds cover every vertex given, including ones no polygon uses. The low corner becomes
    // the grid origin, so snapped coordinates are never negative.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& v = vertices[i];
        // Infinite or NaN values must stop here, because rounding them to an integer has no
        // defined result.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            error = "vertex " + std::to_string(i) + " is not a number";
            return {};
        }
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }

    // Snap to the grid, merging vertices that land on the same point so that
    // polygons meeting there connect.
    std::vector<GridVertex> grid;
    // Maps each input vertex to its place in grid; several inputs may share one.
    std::vector<int> uniqueOf(vertices.size());
    std::unordered_map<uint64_t, int> seen;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& v = vertices[i];
        // An x lying 1.05 above lo.x at a cellSize of 0.2 is 5.25 cells and snaps to 5, the same
        // as one lying 0.95 above, so the two merge if y and z agree.
        GridVertex g{static_cast<int>(std::lround((v.x - lo.x) / settings.cellSize)),
                     static_cast<int>(std::lround((v.y - lo.y) / settings.cellHeight)),
                     static_cast<int>(std::lround((v.z - lo.z) / settings.cellSize))};
        if (g.x > kMaxGridCoordinate || g.y > kMaxGridCoordinate || g.z > kMaxGridCoordinate) {
            error = "the polygons span more than " + std::to_string(kMaxGridCoordinate) +
                    " cells; use a larger cellSize or cellHeight";
            return {};
        }
        // The check above keeps each coordinate within 16 bits, so the three fields cannot overlap
        // and different points get different keys.
        const uint64_t key =
            static_cast<uint64_t>(g.x) << 32 | static_cast<uint64_t>(g.y) << 16 | static_cast<uint64_t>(g.z);
        // The first vertex at a point takes the next free index; later ones find it in the map and
        // reuse it.
        auto [it, added] = seen.try_emplace(key, static_cast<int>(grid.size()));
        if (added) grid.push_back(g);
        uniqueOf[i] = it->second;
    }
    // The highest index is then 0xfffd, which cannot be mistaken for RC_MESH_NULL_IDX.
    if (grid.size() > static_cast<size_t>(kMaxGridCoordinate)) {
        error = "there are more than " + std::to_string(kMaxGridCoordinate) + " distinct vertices";
        return {};
    }

    // Each polygon wound the way Detour walks them, split into pieces of at most kVerts.
    std::vector<std::vector<int>> polys;
    // Runs on across polygons, since their indices are stored back to back.
    size_t next = 0;
    for (size_t p = 0; p < polygonSizes.size(); ++p) {
        const int index = static_cast<int>(p);
        std::vector<int> poly;
        for (int k = 0; k < polygonSizes[p]; ++k) {
            const int i = indices[next++];
            if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
                error = polygonName(index) + " names vertex " + std::to_string(i) + " of " +
                        std::to_string(vertices.size());
                return {};
            }
            // Snapping can make neighbouring corners equal, which would leave edges of no length.
            // The loop after this one does the same across the ends: 4, 4, 7, 9, 4 becomes 4, 7,
            // 9.
            if (poly.empty() || poly.back() != uniqueOf[static_cast<size_t>(i)])
                poly.push_back(uniqueOf[static_cast<size_t>(i)]);
        }
        while (poly.size() > 1 && poly.front() == poly.back()) poly.pop_back();
        // Fewer than 3 corners left counts as no area. A vertical polygon ends up here as well,
        // because the area is measured in the x-z plane.
        const int64_t area = poly.size() >= 3 ? doubleArea(poly, grid) : 0;
        if (area == 0) {
            error = polygonName(index) + " has no area at this cellSize";
            return {};
        }
        if (!convex(poly, grid, area > 0 ? 1 : -1)) {
            error = polygonName(index) + " is not convex";
            return {};
        }
        // Detour expects clockwise polygons seen from above.
        if (area > 0) std::reverse(poly.begin(), poly.end());
        // Splits as a fan around poly[0]. Each piece starts with the last vertex of the one
        // before, so the two share an edge and get linked below. With 8 corners the pieces are 0
        // to 5, then 0, 5, 6, 7, joined along the edge 0-5.
        for (size_t start = 1; start + 1 < poly.size(); start += kVerts - 2) {
            std::vector<int> piece{poly[0]};
            const size_t end = std::min(poly.size(), start + kVerts - 1);
            piece.insert(piece.end(), poly.begin() + static_cast<std::ptrdiff_t>(start),
                         poly.begin() + static_cast<std::ptrdiff_t>(end));
            polys.push_back(std::move(piece));
        }
    }
    // Counted after splitting, so fewer input polygons than this can still reach the limit.
    if (polys.size() > static_cast<size_t>(kMaxPolygons)) {
        error = "there are more than " + std::to_string(kMaxPolygons) + " polygons";
        return {};
    }

    // Polygons sharing an edge are neighbours; an edge in a third polygon stays a wall.
    const int polyCount = static_cast<int>(polys.size());
    // Everything starts as the null index, which means an unused slot in the vertex half and a
    // wall in the neighbour half.
    std::vector<unsigned short> packed(static_cast<size_t>(polyCount) * 2 * kVerts, RC_MESH_NULL_IDX);
    // Holds the first polygon and edge number seen for each edge; a polygon of -1 means the edge
    // already has its pair.
    std::unordered_map<uint64_t, std::pair<int, int>> openEdges;
    for (int p = 0; p < polyCount; ++p) {
        const std::vector<int>& poly = polys[static_cast<size_t>(p)];
        unsigned short* row = &packed[static_cast<size_t>(p) * 2 * kVerts];
        for (size_t e = 0; e < poly.size(); ++e) {
            row[e] = static_cast<unsigned short>(poly[e]);
            // Neighbours with the same winding run along a shared edge in opposite directions, so
            // the key puts the smaller index first.
            const int a = poly[e], b = poly[(e + 1) % poly.size()];
            const uint64_t key =
                static_cast<uint64_t>(std::min(a, b)) << 32 | static_cast<uint64_t>(std::max(a, b));
            auto [it, added] = openEdges.try_emplace(key, p, static_cast<int>(e));
            if (added) continue;
            // The second polygon fills in both sides. If polygon 0 has the edge as its edge 1 and
            // polygon 2 as its edge 4, packed[24 + 6 + 4] becomes 0 and packed[6 + 1] becomes 2.
            auto [other, otherEdge] = it->second;
            if (other >= 0) {
                row[kVerts + e] = static_cast<unsigned short>(other);
                packed[static_cast<size_t>(other) * 2 * kVerts + kVerts + static_cast<size_t>(otherEdge)] =
                    static_cast<unsigned short>(p);
                it->second.first = -1;
            }
        }
    }

    std::vector<unsigned short> verts;
    verts.reserve(grid.size() * 3);
    for (const GridVertex& g : grid)
        verts.insert(verts.end(), {static_cast<unsigned short>(g.x), static_cast<unsigned short>(g.y),
                                   static_cast<unsigned short>(g.z)});
    std::vector<unsigned short> flags(static_cast<size_t>(polyCount), detail::kWalkableFlag);
    std::vector<unsigned char> areas(static_cast<size_t>(polyCount), detail::kWalkableArea);

    // No detail mesh is given, so Detour triangulates the polygons itself and heights follow them
    // directly. The pointers borrow from the vectors above, which must outlive createTile.
    dtNavMeshCreateParams params{};
    params.verts = verts.data();
    params.vertCount = static_cast<int>(grid.size());
    params.polys = packed.data();
    params.polyFlags = flags.data();
    params.polyAreas = areas.data();
    params.polyCount = polyCount;
    params.nvp = kVerts;
    // Must be the same corner the grid was measured from, since Detour gets positions back as bmin
    // plus cells times cell size.
    params.bmin[0] = lo.x, params.bmin[1] = lo.y, params.bmin[2] = lo.z;
    params.bmax[0] = hi.x, params.bmax[1] = hi.y, params.bmax[2] = hi.z;
    params.cs = settings.cellSize;
    params.ch = settings.cellHeight;

    NavMeshData data;
    data.settings_ = settings;
    if (!detail::createTile(params, settings, data.tile_, error)) return {};
    return data;
}

}  // namespace kz
