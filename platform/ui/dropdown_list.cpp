/*
 * Turns clicks on an open list's rows and on its blocker into calls on their Dropdown.
 */
#include "platform/ui/dropdown_list.h"

namespace kz {

void DropdownItem::onPointerClick(PointerEvent&) {
    if (Dropdown* d = dropdown.get()) {
        d->setValue(index);
        d->Hide();
    }
}

void DropdownBlocker::onPointerClick(PointerEvent&) {
    if (Dropdown* d = dropdown.get()) d->Hide();
}

}  // namespace kz
