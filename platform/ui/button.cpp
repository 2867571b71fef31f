#include "platform/ui/button.h"

#include "platform/ui/pointer_event.h"

namespace kz {

void Button::onPointerClick(PointerEvent& event) {
    if (event.button == PointerButton::Left) Press();
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace kz
