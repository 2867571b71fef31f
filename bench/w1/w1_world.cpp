/*
 * Builds a benchmark scene and advances it in fixed frames. The constructor sets the global clock
 * and collision layers, then creates the floor, obstacles and pickups, and last the agents. Both
 * variants share the same colliders and differ in navigation: one hands a ready polygon mesh to
 * the world during construction, the other attaches sources that are baked on the first step.
 * Either failure ends up as text in error_, so callers need to look at it after construction and
 * again after the first frame.
 */
#include "bench/w1/w1_world.h"

#include "bench/w1/w1_field.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace kz::w1 {

namespace {
constexpr float kAgentTriggerRadius = 1.0f;
constexpr float kFloorThickness = 1.0f;
}  // namespace

std::string_view variantName(W1Variant variant) {
    return variant == W1Variant::Grid ? "grid" : "baked";
}

W1World::W1World(W1Variant variant, int agents, bool idle) {
    Time::reset();
    // One physics step per frame, after that frame's moves.
    Time::setFixedDeltaTime(kFrameTime);
    // Agents' spheres see the pickups only: not the floor, the obstacles or each other.
    for (int layer = 0; layer < Layers::kCount; ++layer)
        if (layer != kPickupLayer) Physics::IgnoreLayerCollision(kAgentLayer, layer);
    buildField(variant);
    // With no mesh to walk on, the agents are left out and error_ stays set for the caller.
    if (!error_.empty()) return;
    for (int k = 0; k < agents; ++k) addAgent(k, idle);
}

// The bake check has to follow the first step and runs only then, as frames_ is 0 just once; an
// earlier error is kept.
void W1World::stepFrame() {
    world_.step(kFrameTime);
    // The surface bakes as the first frame wakes it.
    if (frames_++ == 0 && error_.empty() && !world_.service<NavWorld>().hasNavMesh())
        error_ = "W1 baked: the bake made no navigation mesh (see the log)";
}

void W1World::buildField(W1Variant variant) {
    const bool baked = variant == W1Variant::Baked;
    if (baked) world_.createObject("Navigation").addComponent<NavMeshSurface>();

    GameObject& floor = world_.createObject("Floor");
    // Half the thickness below zero puts the floor's top face at y = 0, the height the field's
    // positions use.
    floor.transform().setPosition({kFieldSize / 2, -kFloorThickness / 2, kFieldSize / 2});
    const Vector3 floorSize{kFieldSize, kFloorThickness, kFieldSize};
    floor.addComponent<BoxCollider>()->size = floorSize;
    if (baked) floor.addComponent<NavMeshSource>()->size = floorSize;

    const Vector3 obstacleSize{2 * kObstacleHalfWidth, kObstacleHeight, 2 * kObstacleHalfWidth};
    for (int i = 0; i < kObstacles; ++i) {
        GameObject& box = world_.createObject("Obstacle");
        box.transform().setPosition(obstacle(i) + Vector3(0.0f, kObstacleHeight / 2, 0.0f));
        box.addComponent<BoxCollider>()->size = obstacleSize;
        if (baked) {
            auto* source = box.addComponent<NavMeshSource>();
            source->size = obstacleSize;
            source->walkable = false;
        }
    }

    for (int p = 0; p < kPickups; ++p) {
        GameObject& object = world_.createObject("Pickup");
        object.layer = kPickupLayer;
        object.transform().setPosition(pickup(p));
        auto* sphere = object.addComponent<SphereCollider>();
        sphere->radius = kPickupRadius;
        sphere->isTrigger = true;
    }

    if (!baked) {
        const PolygonMesh grid = gridPolygons();
        NavMeshBuildSettings settings;
        settings.agentRadius = kAgentRadius;
        // FromPolygons is given error_ to fill, so an empty result only needs the variant's name
        // put in front.
        const NavMeshData data =
            NavMeshBuilder::FromPolygons(grid.vertices, grid.indices, grid.sizes, settings, error_);
        if (data.empty())
            error_ = "W1 grid: " + error_;
        else if (!world_.service<NavWorld>().setNavMesh(data))
            error_ = "W1 grid: the navigation mesh was refused (see the log)";
    }
}

void W1World::addAgent(int k, bool idle) {
    GameObject& object = world_.createObject("Agent");
    object.layer = kAgentLayer;
    object.transform().setPosition(agentStart(k));
    auto* sphere = object.addComponent<SphereCollider>();
    // Spheres of 1.0 and 0.5 overlap once an agent's centre is within 1.5 units of a pickup's.
    sphere->radius = kAgentTriggerRadius;
    sphere->isTrigger = true;
    if (!idle) object.addComponent<W1Agent>()->setUp(k, totals_);
}

}  // namespace kz::w1
