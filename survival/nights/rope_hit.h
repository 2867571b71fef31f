#pragma once

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/interactive.h"

// The rope holding a captive: cut it with the axe (`hp` blows) and the captive goes free, the tree it was
// tied to can be chopped, and the guide marker gives way to a tick.
class RopeHit : public IRL::Interactive {
public:
    int hp = 0;
    kz::Ref<kz::GameObject> bot;        // the freed character
    kz::Ref<kz::GameObject> staticbot;  // the tied one
    kz::Ref<kz::GameObject> tree;
    kz::Ref<kz::GameObject> wayp;
    kz::Ref<kz::GameObject> galka;

    void Interact() override;
};
KZ_FIELDS_BASE(RopeHit, IRL::Interactive, hp, bot, staticbot, tree, wayp, galka)
KZ_OPS(RopeHit, Interact)
