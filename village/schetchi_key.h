#pragma once

#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "village/marked_counter.h"

// The keys found; all of them open the gate and finish the deer's tasks.
class SchetchiKey : public MarkedCounter {
public:
    static inline kz::Ref<SchetchiKey> instance;  // the scene's one, set on creation

    void awake() override;
};
KZ_FIELDS_BASE(SchetchiKey, MarkedCounter)
