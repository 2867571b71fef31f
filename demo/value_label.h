#pragma once

#include <string>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text_graphic.h"

// Writes a widget's new value into a label ("Volume: 0.25"), and a number
// into a bar's fill too; widgets bind the op that fits their value.
class ValueLabel : public kz::Behaviour {
public:
    kz::Ref<kz::TextGraphic> label;  // scene-set
    kz::Ref<kz::Image> bar;          // optional, filled by showNumber
    std::string prefix;              // written before the value

    void showNumber(float value);
    void showInt(int value);
    void showSwitch(bool on);
};
KZ_FIELDS(ValueLabel, label, bar, prefix)
KZ_OPS(ValueLabel, showNumber, showInt, showSwitch)
