#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// Shows and hides its own object: buttons of the scene bind these to open and close panels.
class ActiveSwitch : public kz::Behaviour {
public:
    void show();
    void hide();
    void toggle();
};
KZ_FIELDS(ActiveSwitch)
KZ_OPS(ActiveSwitch, show, hide, toggle)
