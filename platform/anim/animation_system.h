#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace kz {

class Animator;

// Advances every enabled animator after the routines (frame step 6), by the
// frame's scaled time: their transitions, clip times and animation events.
class AnimationSystem final : public WorldSystem {
public:
    static constexpr int kOrder = 400;

    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;

    void add(Animator& animator);
    void remove(Animator& animator);
    void advance() override;

private:
    World& world_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace kz
