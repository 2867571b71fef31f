#pragma once

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "village/item_counter.h"

// A counter of a task list: completion swaps the count for a check mark.
class MarkedCounter : public ItemCounter {
public:
    kz::Ref<kz::GameObject> countUI;  // the count, hidden on completion
    kz::Ref<kz::GameObject> GALKA;    // the check mark, shown on completion

protected:
    void completed() override;
};
KZ_FIELDS_BASE(MarkedCounter, ItemCounter, countUI, GALKA)
