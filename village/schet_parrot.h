#pragma once

#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "village/marked_counter.h"

// The parrots found for the deer's first task.
class SchetParrot : public MarkedCounter {
public:
    static inline kz::Ref<SchetParrot> instance;  // the scene's one, set on creation

    void awake() override;
};
KZ_FIELDS_BASE(SchetParrot, MarkedCounter)
