/*
 * Makes Detour tiles from polygon data and checks tile bytes before they are used. The check goes
 * from the outside in: enough bytes for a header, then the header's values, then the total size
 * they imply, then the indices and coordinates inside the sections. Each stage depends on the one
 * before it, because offsets mean nothing until the counts are in range, and section reads stay in
 * bounds only once the size matches. The first problem found ends the check and is returned as
 * text.
 */
#include "platform/nav/detail/detour_tile.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <cmath>
#include <cstring>

namespace kz::detail {

namespace {

// No count in a sound tile comes near this; it keeps the size sums far from overflow.
constexpr int kMaxCount = 1 << 24;

// Copies the bytes rather than casting the pointer, since the data may not be aligned for T. T
// must be trivially copyable, and the caller must make sure that offset + sizeof(T) lies within
// the bytes.
template <class T>
T readAt(std::span<const uint8_t> bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

bool finite3(const float* v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// Byte offsets of each section, as Detour lays a tile out.
struct TileLayout {
    size_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMesh, end;

    // Each section starts where the one before it ends, in the order Detour reads them, so one
    // wrong size shifts all that follow. Five vertices take 60 bytes, which puts polys 60 past
    // verts. The products are computed as int, so checkHeader must have passed first: even
    // 16,777,216 vertices then need only about 201 million bytes. The last value, end, is the size
    // of the whole tile.
    explicit TileLayout(const dtMeshHeader& h) {
        verts = static_cast<size_t>(dtAlign4(sizeof(dtMeshHeader)));
        polys = verts + static_cast<size_t>(dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.vertCount));
        links = polys + static_cast<size_t>(dtAlign4(static_cast<int>(sizeof(dtPoly)) * h.polyCount));
        detailMeshes =
            links + static_cast<size_t>(dtAlign4(static_cast<int>(sizeof(dtLink)) * h.maxLinkCount));
        detailVerts =
            detailMeshes +
            static_cast<size_t>(dtAlign4(static_cast<int>(sizeof(dtPolyDetail)) * h.detailMeshCount));
        detailTris = detailVerts +
                     static_cast<size_t>(dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.detailVertCount));
        bvTree = detailTris + static_cast<size_t>(dtAlign4(4 * h.detailTriCount));
        offMesh = bvTree + static_cast<size_t>(dtAlign4(static_cast<int>(sizeof(dtBVNode)) * h.bvNodeCount));
        end = offMesh + static_cast<size_t>(
                            dtAlign4(static_cast<int>(sizeof(dtOffMeshConnection)) * h.offMeshConCount));
    }
};

// Magic and version are tested first because the other fields have no known meaning in another
// format.
std::string checkHeader(const dtMeshHeader& h) {
    if (h.magic != DT_NAVMESH_MAGIC) return "the mesh data is not a Detour mesh";
    if (h.version != DT_NAVMESH_VERSION)
        return "the mesh data has Detour version " + std::to_string(h.version) + ", not " +
               std::to_string(DT_NAVMESH_VERSION);
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // A negative count would become a huge offset once cast to size_t.
    for (int count : counts)
        if (count < 0 || count > kMaxCount) return "a count in the mesh header is out of range";
    if (h.polyCount < 1 || h.vertCount < 3 || h.maxLinkCount < 1) return "the mesh has no polygons";
    // Bakes never make off-mesh links, so a tile with them did not come from here.
    if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount) return "the mesh has off-mesh links";
    // checkPolys reads a polygon and its height detail by the same index, so the two counts must
    // agree.
    if (h.detailMeshCount != h.polyCount) return "the mesh's height detail does not match its polygons";
    // Comparisons with NaN are false, so the order of the bounds proves nothing until they are
    // known to be finite.
    if (!finite3(h.bmin) || !finite3(h.bmax) || h.bmin[0] > h.bmax[0] || h.bmin[1] > h.bmax[1] ||
        h.bmin[2] > h.bmax[2])
        return "the mesh bounds are not valid";
    // bvQuantFactor scales query bounds to the search tree's integer grid, so it has to be
    // positive only when there is a tree.
    if (!std::isfinite(h.walkableHeight) || !std::isfinite(h.walkableRadius) ||
        !std::isfinite(h.walkableClimb) || !std::isfinite(h.bvQuantFactor) ||
        (h.bvNodeCount > 0 && h.bvQuantFactor <= 0.0f))
        return "the mesh's agent values are not valid";
    return {};
}

std::string checkPolys(std::span<const uint8_t> tile, const dtMeshHeader& h, const TileLayout& at) {
    for (int i = 0; i < h.vertCount * 3; ++i)
        if (!std::isfinite(readAt<float>(tile, at.verts + sizeof(float) * static_cast<size_t>(i))))
            return "vertex " + std::to_string(i / 3) + " is not a number";
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly poly = readAt<dtPoly>(tile, at.polys + sizeof(dtPoly) * static_cast<size_t>(i));
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON ||
            poly.getType() != DT_POLYTYPE_GROUND)
            return "polygon " + std::to_string(i) + " is malformed";
        for (int j = 0; j < poly.vertCount; ++j) {
            if (poly.verts[j] >= h.vertCount)
                return "polygon " + std::to_string(i) + " names a missing vertex";
            // Neighbours are numbered from 1, with 0 for a wall, so in a mesh of 10 polygons 10 is
            // valid and 11 is not. Values with DT_EXT_LINK mark a tile border and name no polygon.
            const unsigned short nei = poly.neis[j];
            if (nei != 0 && !(nei & DT_EXT_LINK) && nei > h.polyCount)
                return "polygon " + std::to_string(i) + " names a missing neighbour";
        }
    }
    for (int i = 0; i < h.detailMeshCount; ++i) {
        const dtPolyDetail d =
            readAt<dtPolyDetail>(tile, at.detailMeshes + sizeof(dtPolyDetail) * static_cast<size_t>(i));
        const dtPoly poly = readAt<dtPoly>(tile, at.polys + sizeof(dtPoly) * static_cast<size_t>(i));
        // The bases are 32-bit unsigned, so the sums are made in 64 bits: a base of 4,294,967,295
        // plus 2 would otherwise wrap to 1 and pass.
        if (static_cast<int64_t>(d.vertBase) + d.vertCount > h.detailVertCount ||
            static_cast<int64_t>(d.triBase) + d.triCount > h.detailTriCount)
            return "the height detail of polygon " + std::to_string(i) + " is out of range";
        // A detail triangle is four bytes, three corners and a flag byte that is skipped here.
        // Corners count the polygon's own vertices first and then its extra detail ones: with 4
        // and 2, indices 0 to 5 are valid.
        for (int t = 0; t < d.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (tile[at.detailTris + 4 * (static_cast<size_t>(d.triBase) + static_cast<size_t>(t)) +
                         static_cast<size_t>(k)] >= poly.vertCount + d.vertCount)
                    return "the height detail of polygon " + std::to_string(i) + " names a missing vertex";
    }
    for (int i = 0; i < h.detailVertCount * 3; ++i)
        if (!std::isfinite(readAt<float>(tile, at.detailVerts + sizeof(float) * static_cast<size_t>(i))))
            return "a height detail vertex is not a number";
    for (int i = 0; i < h.bvNodeCount; ++i) {
        const dtBVNode node = readAt<dtBVNode>(tile, at.bvTree + sizeof(dtBVNode) * static_cast<size_t>(i));
        // Leaves hold a polygon index; inner nodes hold a negative value and so pass this test.
        if (node.i >= h.polyCount) return "the mesh's search tree names a missing polygon";
    }
    return {};
}

}  // namespace

// Expects params to hold the vertices, polygons and bounds already, and overwrites its agent
// fields. On failure, out keeps its old contents.
bool createTile(dtNavMeshCreateParams& params, const NavMeshBuildSettings& settings,
                std::vector<uint8_t>& out, std::string& error) {
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "Detour cannot make a mesh of these polygons (too many vertices, or none)";
        return false;
    }
    // Detour allocated the data, so it is copied into the vector and given back with dtFree.
    out.assign(data, data + size);
    dtFree(data);
    return true;
}

// Leaves header untouched when it returns false.
bool readTileHeader(std::span<const uint8_t> tile, dtMeshHeader& header) {
    if (tile.size() < sizeof(dtMeshHeader)) return false;
    header = readAt<dtMeshHeader>(tile, 0);
    return true;
}

std::string checkTile(std::span<const uint8_t> tile) {
    dtMeshHeader header;
    if (!readTileHeader(tile, header)) return "the mesh data is truncated";
    if (std::string bad = checkHeader(header); !bad.empty()) return bad;
    const TileLayout layout(header);
    // The sizes must match exactly, since spare bytes also mean that the counts do not describe
    // this data.
    if (layout.end != tile.size())
        return "the mesh data holds " + std::to_string(tile.size()) + " bytes where its header needs " +
               std::to_string(layout.end);
    return checkPolys(tile, header, layout);
}

}  // namespace kz::detail
