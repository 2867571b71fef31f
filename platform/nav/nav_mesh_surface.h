#pragma once

#include <filesystem>
#include <string>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/nav/nav_mesh_data.h"

namespace kz {

enum class NavMeshCollectObjects {
    All,       // Every NavMeshSource in the scene
    Children,  // Sources on this object and below it
};
KZ_ENUM(NavMeshCollectObjects, All, Children)

// A scene's navigation mesh. When the scene loads (the surface's awake) it loads
// bakedFile if one is named, else bakes from the enabled NavMeshSource objects;
// while enabled, the world's agents and queries use it.
class NavMeshSurface : public Behaviour {
public:
    float agentRadius = 0.5f;     // Kept clear of walls [world units, >= 0]
    float agentHeight = 2.0f;     // Clearance under ceilings [world units, > 0]
    float agentMaxClimb = 0.4f;   // Tallest step [world units, >= 0]
    float agentMaxSlope = 45.0f;  // Steepest floor [degrees, 0..89]
    float cellSize = 0.2f;        // Bake precision across; smaller is finer and slower [world units, > 0]
    float cellHeight = 0.1f;      // Bake precision up and down [world units, > 0]
    float minRegionArea = 2.0f;   // Smaller islands are dropped [square world units, >= 0]
    // A bake file under assets/ ("navmesh/yard.navmesh"), used instead of baking;
    // a missing or damaged file is reported and the scene is baked instead.
    std::string bakedFile;
    NavMeshCollectObjects collectObjects = NavMeshCollectObjects::All;
    int layerMask = -1;  // Layers whose sources count (bit per layer)

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Bakes again from the sources as they stand now; the old mesh stays if that fails.
    void BuildNavMesh();
    // Writes the current mesh to bakedFile (a tool for level builders).
    void saveBakedFile();

    const NavMeshData& navMeshData() const { return data_; }
    NavMeshBuildSettings settings() const;

private:
    bool bake();
    bool loadBaked();
    // The bake file's place, or empty (with the error logged) when the name leaves assets/.
    std::filesystem::path bakedPath() const;
    std::string who() const;

    NavMeshData data_;
};
KZ_FIELDS(NavMeshSurface, agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight,
          minRegionArea, bakedFile, collectObjects, layerMask)
KZ_OPS(NavMeshSurface, BuildNavMesh, saveBakedFile)

}  // namespace kz
