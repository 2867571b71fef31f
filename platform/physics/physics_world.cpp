/*
 * Ties a physics scene to its world's fixed steps. The scene exists before the world learns of
 * this system, and the destructor unregisters it before the scene is destroyed.
 */
#include "platform/physics/physics_world.h"

#include "platform/core/time.h"
#include "platform/physics/detail/physics_scene.h"

namespace kz {

PhysicsWorld::PhysicsWorld(World& world) : world_(world), scene_(std::make_unique<detail::PhysicsScene>()) {
    world_.addSystem(*this, kOrder);
}

PhysicsWorld::~PhysicsWorld() {
    world_.removeSystem(*this);
}

void PhysicsWorld::fixedStep() {
    scene_->step(Time::fixedDeltaTime());
}

}  // namespace kz
