#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/dropdown.h"

// The difficulty drop-down, levels 0 to 4.
class Slozhnost : public kz::Behaviour {
public:
    static constexpr int kDefaultLevel = 2;
    static constexpr int kMaxLevel = 4;

    int slozh_index = 0;             // the level shown
    kz::Ref<kz::Dropdown> dropDown;  // scene-set

    void start() override;
    // Bound to the drop-down's change: a level from 0 to 4 is stored, anything else ignored.
    void InputMenu(int value);
};
KZ_FIELDS(Slozhnost, slozh_index, dropDown)
KZ_OPS(Slozhnost, InputMenu)
