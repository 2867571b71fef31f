#pragma once

#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "village/item_counter.h"

// A counter for whatever the scene binds to it; completion only marks it complete.
class Attraction : public ItemCounter {
public:
    static inline kz::Ref<Attraction> instance;  // the scene's one, set on creation

    void awake() override;
};
KZ_FIELDS_BASE(Attraction, ItemCounter)
