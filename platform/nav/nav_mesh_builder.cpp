/*
 * Turns triangles into one Detour tile by running the Recast steps in order: voxels, filters,
 * compact heightfield, erosion, regions, contours, polygons, height detail. Each stage works on
 * what an earlier one left behind, so the order matters. Settings in world units first become
 * whole cells in an rcConfig. One BakeContext goes through the Recast calls and catches their last
 * error, which stepFailed adds to the message. A failed step returns empty data, and the
 * unique_ptr holders free whatever was built so far.
 */
#include "platform/nav/nav_mesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

#include "platform/nav/detail/detour_tile.h"

namespace kz {

namespace {

// Heightfields cost memory per column; past this a scene needs larger cells.
constexpr int kMaxGridSide = 4096;
// Regions smaller than this many cells merge into a neighbour (Recast's usual value).
constexpr int kMergeRegionCells = 20 * 20;
// Polygon edges longer than this are split, which keeps long corridors turnable [world units].
constexpr float kMaxEdgeLength = 12.0f;
// How far a simplified contour may stray from the cell outline [cells]; at a cellSize of 0.2 that
// is 0.26 world units.
constexpr float kMaxSimplificationError = 1.3f;
// Settings divide into whole cells; slack keeps 0.4 / 0.1 at 4, not 3.99.
constexpr float kCellSlack = 1e-4f;
// Fraction of a cell the heightfield's base sits above the cell grid.
constexpr float kFloorSlack = 0.01f;

// Recast reports failures through its context; keep the last error for the caller.
class BakeContext final : public rcContext {
public:
    // Logging has to be on for doLog to be called; timing is switched off because nothing reads
    // it.
    BakeContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        // Warnings and progress are dropped, and a later error replaces an earlier one. The length
        // is clamped at 0 because a negative value cast to size_t would become huge.
        if (category == RC_LOG_ERROR) lastError.assign(message, static_cast<size_t>(std::max(length, 0)));
    }
};

// Recast objects come from rcAlloc functions and must go back through the matching rcFree, so each
// unique_ptr below needs a deleter of its own type.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Gives for example "the bake failed at regions: " and then Recast's own text, or just the first
// part when Recast logged no error.
std::string stepFailed(const char* step, const BakeContext& ctx) {
    std::string message = std::string("the bake failed at ") + step;
    if (!ctx.lastError.empty()) message += ": " + ctx.lastError;
    return message;
}

}  // namespace

NavMeshData NavMeshBuilder::Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                 std::string& error) {
    // Assigning the result also clears an old error. Passing it means cellSize and cellHeight are
    // at least 0.01, so the divisions below are never by zero.
    error = settings.validate();
    if (!error.empty()) return {};
    if (geometry.empty()) {
        error = "there is no geometry to bake";
        return {};
    }

    // Fields not set below stay 0, among them borderSize: the whole scene is one tile with no
    // border, matching the 0 given to rcBuildRegions.
    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Height and radius round up while climb rounds down, so rounding leans towards refusing a
    // tight spot. With the default settings 2.0 / 0.1 gives 20 cells of height, 0.4 / 0.1 gives 4
    // of climb, and 0.5 / 0.2 = 2.5 gives a radius of 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch - kCellSlack));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch + kCellSlack));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs - kCellSlack));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = kMaxSimplificationError;
    // The setting is an area in world units, so it is divided by the area of one cell to get a
    // cell count.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = kMergeRegionCells;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Heights are sampled every 6 cells, 1.2 units at a cellSize of 0.2, and may be off by one
    // cellHeight.
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    // With lo.y at 0 and a cellHeight of 0.1 the base is (0 - 1 + 0.01) * 0.1 = -0.099. A floor at
    // 0 then lies 0.99 cells up and rounds up to 1, which puts its top at about 0.001.
    const Vector3 lo = geometry.boundsMin(), hi = geometry.boundsMax();
    // Floors on a whole number of cells (y = 0 above all) would land a cell high
    // when rounding tips the voxel top up; just under the grid they stay put.
    cfg.bmin[0] = lo.x, cfg.bmin[1] = (std::floor(lo.y / cfg.ch) - 1.0f + kFloorSlack) * cfg.ch,
    cfg.bmin[2] = lo.z;
    cfg.bmax[0] = hi.x, cfg.bmax[1] = hi.y, cfg.bmax[2] = hi.z;
    // Headroom above the highest floor, so the clearance over it is known.
    cfg.bmax[1] += settings.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Checked before anything is allocated for the grid. At a cellSize of 0.2 a scene 1000 units
    // wide needs 5000 columns and is refused here.
    if (cfg.width > kMaxGridSide || cfg.height > kMaxGridSide) {
        error = "the geometry spans " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                " cells, more than " + std::to_string(kMaxGridSide) + " a side; use a larger cellSize";
        return {};
    }
    // rcCalcGridSize rounds to the nearest cell, so a side shorter than half a cell comes out as
    // 0.
    if (cfg.width < 1 || cfg.height < 1) {
        error = "the geometry has no horizontal extent";
        return {};
    }

    std::vector<float> verts;
    verts.reserve(geometry.vertices().size() * 3);
    for (const Vector3& v : geometry.vertices()) verts.insert(verts.end(), {v.x, v.y, v.z});
    const int nv = geometry.vertexCount();
    const int nt = geometry.triangleCount();
    const int* tris = geometry.triangles().data();

    BakeContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = stepFailed("the heightfield", ctx);
        return {};
    }
    // Slope decides what can be floor; blocking geometry is never floor.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    // This only raises triangles that face up and are flat enough; the rest keep the null area
    // they start with. The loop after it must stay after it, or blocking triangles would be marked
    // walkable again.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris, nt, areas.data());
    for (int i = 0; i < nt; ++i)
        if (!geometry.walkable()[i]) areas[i] = RC_NULL_AREA;
    // Null-area triangles are rasterised too, so walls still take up space. The climb is the merge
    // threshold: where spans overlap with tops that close, the walkable area wins.
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris, areas.data(), nt, *solid, cfg.walkableClimb)) {
        error = stepFailed("rasterising", ctx);
        return {};
    }
    // This filter can make a span walkable while the next two only take that away, so it goes
    // first; run later, it could bring back spans they had ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = stepFailed("the compact heightfield", ctx);
        return {};
    }
    // The compact heightfield has its own copy of the open space, so the voxels can go now to keep
    // peak memory down.
    solid.reset();
    // Pulling the floor back from walls and drops by the radius lets agents be treated as points
    // later on. It has to happen before regions are made from what is left.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        error = stepFailed("eroding by the agent radius", ctx);
        return {};
    }
    // rcBuildRegions grows regions from the distance field, so that must exist first.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = stepFailed("regions", ctx);
        return {};
    }
    std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = stepFailed("contours", ctx);
        return {};
    }
    std::unique_ptr<rcPolyMesh, PolyMeshFree> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) {
        error = stepFailed("polygons", ctx);
        return {};
    }
    // Recast does not treat an empty result as a failure, so it needs a check of its own.
    if (mesh->npolys == 0) {
        error =
            "nothing is walkable: no floor is flat enough, wide enough for the agent radius and high enough "
            "for its height";
        return {};
    }
    // Sampling reads chf again, which is why that is kept alive after the polygons are built.
    std::unique_ptr<rcPolyMeshDetail, DetailFree> heights(rcAllocPolyMeshDetail());
    if (!heights ||
        !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *heights)) {
        error = stepFailed("the height detail", ctx);
        return {};
    }
    // Recast leaves the flags at 0, and Detour's default query filter passes over polygons without
    // a flag.
    for (int i = 0; i < mesh->npolys; ++i) {
        mesh->areas[i] = detail::kWalkableArea;
        mesh->flags[i] = detail::kWalkableFlag;
    }

    // These pointers borrow from mesh and heights, so both must live until createTile has
    // returned.
    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyFlags = mesh->flags;
    params.polyAreas = mesh->areas;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = heights->meshes;
    params.detailVerts = heights->verts;
    params.detailVertsCount = heights->nverts;
    params.detailTris = heights->tris;
    params.detailTriCount = heights->ntris;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = mesh->cs;
    params.ch = mesh->ch;

    NavMeshData data;
    data.settings_ = settings;
    if (!detail::createTile(params, settings, data.tile_, error)) return {};
    return data;
}

}  // namespace kz
