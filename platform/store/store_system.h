#pragma once

#include "platform/core/world.h"
#include "platform/store/store.h"

namespace kz {

// Makes each frame's store writes durable when the frame ends, after
// everything else of the frame (scene loads included) has run.
class StoreSystem final : public WorldSystem {
public:
    static constexpr int kOrder = 1'000'000;
    StoreSystem(World& world, Store& store) : world_(world), store_(store) {
        world_.addSystem(*this, kOrder);
    }
    ~StoreSystem() override { world_.removeSystem(*this); }
    StoreSystem(const StoreSystem&) = delete;
    StoreSystem& operator=(const StoreSystem&) = delete;

    void endFrame() override { store_.endFrame(); }

private:
    World& world_;
    Store& store_;
};

}  // namespace kz
