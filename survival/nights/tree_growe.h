#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"

// A planted sapling: it takes one of its tree models at random and grows by `shag` every half second to
// `target`; then the model can be chopped.
class TreeGrowe : public kz::Behaviour {
public:
    static constexpr float kGrowTick = 0.5f;  // seconds of scaled time per growth step

    std::vector<kz::Ref<kz::GameObject>> trees;  // the models to choose from
    kz::Vector3 target{1.0f, 1.0f, 1.0f};        // grown scale; its x is compared
    float shag = 0.0f;                           // growth per step; 0 or less is grown at the first step
    int rand = 0;                                // the chosen model

    void start() override;
    bool grown() const { return grown_; }

private:
    kz::Routine treeGrow();

    bool grown_ = false;
};
KZ_FIELDS(TreeGrowe, trees, target, shag, rand)
