#include "platform/ui/button.h"

#include "platform/ui/click_sound.h"
#include "platform/ui/pointer_event.h"

namespace kz {

void Button::onPointerClick(PointerEvent& event) {
    if (event.button == PointerButton::Left) Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Before the handlers: one may hide the button or load another scene.
    ClickSound::play();
    onClick.Invoke();
}

}  // namespace kz
