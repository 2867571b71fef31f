#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "player/interactive.h"

// A tree to chop with the axe (slot 0 in hand): each blow takes one of `hp`; the last fells it, and its
// logs (`woods`) drop at `spawnPoints`, at once with `nowDestroy`, otherwise after it has fallen for 4 s,
// when seven felled trees in ten also give a sapling.
class TreeHit : public IRL::Interactive {
public:
    static constexpr float kFallSeconds = 4.0f;
    // A roll of [0, 10) at or above this gives a sapling.
    static constexpr int kSaplingRoll = 3;

    bool nowDestroy = false;
    kz::Ref<kz::Animator> anim;  // states "hit" and "death"
    int hp = 0;                  // blows left
    kz::Ref<kz::GameObject> woods;                     // the log pickup template
    std::vector<kz::Ref<kz::Transform>> spawnPoints;   // where the logs drop

    void Interact() override;
    bool felled() const { return felled_; }

private:
    kz::Routine woodSpawn();
    void dropLogs();

    bool felled_ = false;
};
KZ_FIELDS_BASE(TreeHit, IRL::Interactive, nowDestroy, anim, hp, woods, spawnPoints)
KZ_OPS(TreeHit, Interact)
