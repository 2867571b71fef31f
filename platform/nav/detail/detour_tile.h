#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/nav/nav_mesh_data.h"

namespace kz::detail {

// Every polygon is plain floor: one area, one flag the query filter accepts.
inline constexpr unsigned char kWalkableArea = 0;
inline constexpr unsigned short kWalkableFlag = 1;

// Adds the agent settings to `params`, makes one Detour tile and copies it out.
bool createTile(dtNavMeshCreateParams& params, const NavMeshBuildSettings& settings,
                std::vector<uint8_t>& out, std::string& error);

// The tile's header; false when the data is too short to hold one.
bool readTileHeader(std::span<const uint8_t> tile, dtMeshHeader& header);

// Checks tile data from outside (a file) before Detour trusts it: the header, the
// layout size and every index the mesh follows. Empty when sound.
std::string checkTile(std::span<const uint8_t> tile);

}  // namespace kz::detail
