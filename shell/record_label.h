#pragma once

#include <string>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/ui/text_graphic.h"

// A label showing a best score kept in the store (the survival modes' "surv", "surv1"), read each time it
// is shown: a record panel opened after a run shows the new record.
class RecordLabel : public kz::Behaviour {
public:
    std::string key;  // scene-set: the stored int shown (0 while nothing is stored)

    void onEnable() override;
};
KZ_FIELDS(RecordLabel, key)
