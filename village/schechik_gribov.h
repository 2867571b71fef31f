#pragma once

#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "village/marked_counter.h"

// The mushrooms gathered for the deer's second task.
class SchechikGribov : public MarkedCounter {
public:
    static inline kz::Ref<SchechikGribov> instance;  // the scene's one, set on creation

    void awake() override;
};
KZ_FIELDS_BASE(SchechikGribov, MarkedCounter)
