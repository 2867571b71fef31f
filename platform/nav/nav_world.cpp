/*
 * Owns the world's navigation mesh and agent crowd, passing queries to the mesh and frame time to
 * the crowd. The crowd works on a plain pointer to the mesh, so it is switched over before a mesh
 * is destroyed. Without a mesh, queries give fixed answers.
 */
#include "platform/nav/nav_world.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/nav/detail/agent_crowd.h"
#include "platform/nav/detail/detour_mesh.h"

namespace kz {

NavWorld::NavWorld(World& world) : world_(world), crowd_(std::make_unique<detail::AgentCrowd>()) {
    world_.addSystem(*this, kOrder);
}

NavWorld::~NavWorld() {
    // Runs before the members are destroyed, so the world drops this system while its crowd still
    // exists.
    world_.removeSystem(*this);
}

NavWorld* NavWorld::current() {
    World* world = World::current();
    return world ? world->findService<NavWorld>() : nullptr;
}

bool NavWorld::setNavMesh(const NavMeshData& data, const Object* owner) {
    if (data.empty()) {
        Log::error("nav", "cannot use an empty navigation mesh");
        return false;
    }
    std::string error;
    // Built before the current mesh is touched, so refused data leaves agents and queries as they
    // were.
    std::unique_ptr<detail::DetourMesh> mesh = detail::DetourMesh::create(data, error);
    if (!mesh) {
        Log::error("nav", "cannot use the navigation mesh: " + error);
        return false;
    }
    // Agents move over before the old mesh goes.
    crowd_->setMesh(mesh.get());
    mesh_ = std::move(mesh);
    owner_ = owner ? owner->handle() : Handle{};
    return true;
}

void NavWorld::clearNavMesh(const Object* owner) {
    // If surface A sets a mesh and B then replaces it, disabling A does nothing, as owner_ now
    // holds B's handle.
    if (!mesh_ || (owner && owner->handle() != owner_)) return;
    crowd_->setMesh(nullptr);
    mesh_.reset();
    owner_ = {};
}

int NavWorld::agentCount() const {
    return crowd_->count();
}

int NavWorld::agentCapacity() const {
    return crowd_->capacity();
}

bool NavWorld::calculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
    if (!mesh_) {
        path.status = NavMeshPathStatus::PathInvalid;
        // Clears corners left from an earlier query, as callers may reuse the path object.
        path.corners.clear();
        return false;
    }
    return mesh_->calculatePath(from, to, path);
}

bool NavWorld::samplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const {
    if (!mesh_) {
        hit = NavMeshHit{};
        return false;
    }
    return mesh_->samplePosition(source, hit, maxDistance);
}

bool NavWorld::raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit) {
    if (!mesh_) {
        // Nothing to walk on: stopped at once.
        hit = NavMeshHit{};
        hit.position = source;
        hit.hit = true;
        return true;
    }
    return mesh_->raycast(source, target, hit);
}

void NavWorld::advance() {
    // Runs with or without a mesh.
    crowd_->advance(Time::deltaTime());
}

}  // namespace kz
