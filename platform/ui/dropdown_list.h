#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/dropdown.h"

namespace kz {

// A row of an open drop-down's list: a click chooses its option.
class DropdownItem : public Behaviour {
public:
    Ref<Dropdown> dropdown;
    int index = 0;

    void onPointerClick(PointerEvent& event) override;
};
KZ_FIELDS(DropdownItem, dropdown, index)

// The full-screen catch behind an open list: a click closes the list.
class DropdownBlocker : public Behaviour {
public:
    Ref<Dropdown> dropdown;

    void onPointerClick(PointerEvent& event) override;
};
KZ_FIELDS(DropdownBlocker, dropdown)

}  // namespace kz
