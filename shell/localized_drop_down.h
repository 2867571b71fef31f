#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/dropdown.h"

// Translates the options of the settings screen's two drop-downs once a language has been chosen.
class LocalizedDropDown : public kz::Behaviour {
public:
    kz::Ref<kz::Dropdown> dropdownStick;    // scene-set: joystick kinds, two options
    kz::Ref<kz::Dropdown> dropdownQuality;  // scene-set: quality levels, four options

    void start() override;
    // Back to the menu.
    void exitMenu();
};
KZ_FIELDS(LocalizedDropDown, dropdownStick, dropdownQuality)
KZ_OPS(LocalizedDropDown, exitMenu)
