#pragma once

#include <string>
#include <string_view>

#include "bench/w1/w1_agent.h"
#include "platform/core/world.h"

namespace kz::w1 {

// How the navigation mesh is made: from the grid's quads (the variant other
// engines run too) or by the engine's own bake of the field.
enum class W1Variant { Grid, Baked };

std::string_view variantName(W1Variant variant);

// Workload W1 on the engine: the field, its pickups and N agents in one World,
// stepped at a fixed frame time. With `idle` the agents stand still and do
// nothing (their trigger spheres stay), which gives the engine's floor.
// Resets the global Time, so only one lives at a time.
class W1World {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    static constexpr int kWarmupFrames = 60;
    static constexpr int kMeasuredFrames = 600;
    static constexpr int kAgentLayer = 8;
    static constexpr int kPickupLayer = 9;

    W1World(W1Variant variant, int agents, bool idle = false);
    W1World(const W1World&) = delete;
    W1World& operator=(const W1World&) = delete;

    // One frame of kFrameTime; the first is frame 0.
    void stepFrame();

    // Empty while the field is runnable; else why not (a mesh that failed to build).
    const std::string& error() const { return error_; }
    const W1Totals& totals() const { return totals_; }

private:
    void buildField(W1Variant variant);
    void addAgent(int k, bool idle);

    // Before the world: the agents write into it until they go.
    W1Totals totals_;
    World world_;
    int frames_ = 0;
    std::string error_;
};

}  // namespace kz::w1
