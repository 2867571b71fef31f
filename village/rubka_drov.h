#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "village/chore.h"

// The chopping block: used with the axe's item in hand, each chop uses one
// and, kChopSeconds later, drops a split log at every spawn point.
class RubkaDrov : public Chore {
public:
    static constexpr int kChopSlot = 0;
    static constexpr float kChopSeconds = 1.0f;

    kz::Ref<kz::Animator> anim;                      // state "rubka"
    kz::Ref<kz::GameObject> poleno;                  // template of a split log
    std::vector<kz::Ref<kz::Transform>> spawnPoints;  // where the logs land, and their turn
    bool active = true;                              // ready to chop
    kz::Ref<kz::GameObject> podskazkaText;           // hint: nothing to chop with in hand

    void onEnable() override;
    void Interact() override;

private:
    kz::Routine chop();

    ChoreStep chop_;
};
KZ_FIELDS_BASE(RubkaDrov, Chore, anim, poleno, spawnPoints, active, podskazkaText)
KZ_OPS(RubkaDrov, Interact)
