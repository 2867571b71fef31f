#pragma once

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "village/chore.h"

// The well: used with the kettle in hand, it shows the kettle being filled
// and, kPourSeconds later, plays the well's own sound and puts the kettle back.
class KolodecInteract : public Chore {
public:
    static constexpr int kKettleSlot = 5;
    static constexpr float kPourSeconds = 1.0f;

    kz::Ref<kz::GameObject> chainikAnim;  // the kettle being filled
    kz::Ref<kz::GameObject> chainikObj;   // the kettle at rest
    kz::Ref<kz::GameObject> textPods;     // hint: no kettle in hand

    void onEnable() override;
    void Interact() override;

private:
    kz::Routine pour();

    ChoreStep pour_;
};
KZ_FIELDS_BASE(KolodecInteract, Chore, chainikAnim, chainikObj, textPods)
KZ_OPS(KolodecInteract, Interact)
