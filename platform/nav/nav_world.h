#pragma once

#include <memory>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_data.h"

namespace kz {

namespace detail {
class AgentCrowd;
class DetourMesh;
}  // namespace detail

// The world's navigation: one mesh, the queries on it and the crowd of agents
// walking it. Agents advance once per frame after the routines (frame step 6),
// by scaled time, in the order they were enabled; their objects' transforms are
// written in the same pass.
//   world.service<NavWorld>().setNavMesh(NavMeshBuilder::FromPolygons(...));
class NavWorld final : public WorldSystem {
public:
    static constexpr int kOrder = 300;

    explicit NavWorld(World& world);
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // The current world's navigation, or null when nothing has made it yet.
    static NavWorld* current();

    // Walks agents and queries on this mesh from now on, replacing any earlier
    // one; agents are placed again where their objects stand and keep their
    // destinations. `owner` (a surface) may later take it away again. False, with
    // the error logged, for empty or refused data.
    bool setNavMesh(const NavMeshData& data, const Object* owner = nullptr);
    // Removes the mesh if `owner` set it (any mesh for null); agents stop.
    void clearNavMesh(const Object* owner = nullptr);
    bool hasNavMesh() const { return mesh_ != nullptr; }
    int agentCount() const;
    // Agents the crowd holds before it is rebuilt larger; freed places are reused.
    int agentCapacity() const;

    bool calculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);
    bool samplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const;
    bool raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit);

    void advance() override;

private:
    friend class NavMeshAgent;
    detail::AgentCrowd& crowd() { return *crowd_; }

    World& world_;
    std::unique_ptr<detail::DetourMesh> mesh_;
    // Declared after the mesh: the crowd works on it, so it goes first.
    std::unique_ptr<detail::AgentCrowd> crowd_;
    Handle owner_;
};

}  // namespace kz
