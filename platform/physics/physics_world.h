#pragma once

#include <memory>

#include "platform/core/world.h"

namespace kz {

namespace detail {
class PhysicsScene;
}

// The physics of one World, made on first use (world.service<PhysicsWorld>()).
// Each fixed step it takes over moved transforms, steps the simulation by
// Time::fixedDeltaTime(), writes the simulated bodies back to their transforms
// and delivers trigger and collision callbacks. Gameplay uses the components
// and Physics rather than this.
class PhysicsWorld final : public WorldSystem {
public:
    static constexpr int kOrder = 200;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixedStep() override;

    // The Bullet side, for the module's own sources.
    detail::PhysicsScene& scene() { return *scene_; }

private:
    World& world_;
    std::unique_ptr<detail::PhysicsScene> scene_;
};

}  // namespace kz
