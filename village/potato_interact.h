#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "village/chore.h"

// The potato bucket: each use peels one potato, which arrives kPeelSeconds
// later as the first pie filling; a use while peeling does nothing.
class PotatoInteract : public Chore {
public:
    static constexpr int kPotatoSlot = 4;
    static constexpr int kPeeledSlot = 5;
    static constexpr float kPeelSeconds = 1.5f;

    kz::Ref<kz::Animator> bucketAnim;  // state "chistka"
    bool iscan = true;                 // ready to peel
    kz::Ref<kz::GameObject> textPods;  // hint: no potato

    void onEnable() override;
    void Interact() override;

private:
    kz::Routine peel();

    ChoreStep peel_;
};
KZ_FIELDS_BASE(PotatoInteract, Chore, bucketAnim, iscan, textPods)
KZ_OPS(PotatoInteract, Interact)
