#pragma once

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "village/item_counter.h"

// The laser's power points: completion shows `el_finish`. Bind onComplete to
// GameController.lazerDestroy where the laser's end opens the way to the ending.
class ELECTRICAL : public ItemCounter {
public:
    static inline kz::Ref<ELECTRICAL> instance;  // the scene's one, set on creation

    kz::Ref<kz::GameObject> el_finish;  // shown on completion

    void awake() override;

protected:
    void completed() override;
};
KZ_FIELDS_BASE(ELECTRICAL, ItemCounter, el_finish)
