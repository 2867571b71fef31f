#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/core/vector3.h"

namespace kz {

namespace detail {
class DetourMesh;
}

// How a navigation mesh is made and which agents it fits.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;     // Kept clear of walls [world units, >= 0]
    float agentHeight = 2.0f;     // Clearance needed overhead [world units, > 0]
    float agentMaxClimb = 0.4f;   // Tallest step walked up or down [world units, >= 0]
    float agentMaxSlope = 45.0f;  // Steepest walkable slope [degrees, 0..89]
    float cellSize = 0.2f;    // Horizontal voxel size of a bake, vertex grid of polygons [world units, > 0]
    float cellHeight = 0.1f;  // Vertical voxel size [world units, > 0]
    float minRegionArea = 2.0f;  // Smaller separate islands are dropped by a bake [square world units, >= 0]

    // Empty when every value is in range, else which one is not and why.
    std::string validate() const;
};

// A built navigation mesh: what NavWorld::setNavMesh walks on, what bake files
// hold. Copies are independent.
class NavMeshData {
public:
    bool empty() const { return tile_.empty(); }
    int polygonCount() const;
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;
    // The settings it was made with.
    const NavMeshBuildSettings& settings() const { return settings_; }

    // The bake file form: a small header (magic, version, settings, size, checksum)
    // then the mesh. Load checks all of it; a bad file gives empty data and an
    // error naming the file and what is wrong.
    std::vector<uint8_t> serialize() const;
    static NavMeshData deserialize(std::span<const uint8_t> bytes, std::string& error);
    bool save(const std::filesystem::path& file, std::string& error) const;
    static NavMeshData load(const std::filesystem::path& file, std::string& error);

private:
    friend class NavMeshBuilder;
    friend class detail::DetourMesh;

    // One Detour tile exactly as built; meshes made from it link their own copy.
    std::vector<uint8_t> tile_;
    NavMeshBuildSettings settings_;
};

}  // namespace kz
