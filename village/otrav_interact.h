#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "village/chore.h"

// Poisoning: used once with poison in the inventory, it plays the poisoning,
// shows what follows and cannot be used again.
class OtravInteract : public Chore {
public:
    static constexpr int kPoisonSlot = 9;

    kz::Ref<kz::Animator> anim_Otrava;  // state "otrav"
    kz::Ref<kz::GameObject> trigOtrav;  // shown after the poisoning
    kz::Ref<kz::GameObject> pods;       // hint: no poison

    void Interact() override;

private:
    bool used_ = false;
};
KZ_FIELDS_BASE(OtravInteract, Chore, anim_Otrava, trigOtrav, pods)
KZ_OPS(OtravInteract, Interact)
