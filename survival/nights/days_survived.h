#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"

// On the death panel: shows how many days the player lived through, from the scene's clock, each time the
// panel comes up.
class DaysSurvived : public kz::Behaviour {
public:
    kz::Ref<kz::TextGraphic> label;  // the number only; the caption beside it is localised

    void onEnable() override;
};
KZ_FIELDS(DaysSurvived, label)
