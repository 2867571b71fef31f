/*
 * Mirrors one finger's hold into a flag of the input record.
 */
#include "platform/ui/on_screen_button.h"

#include "platform/ui/pointer_event.h"

namespace kz {

void OnScreenButton::onDisable() {
    // No release will be acted on once the id is cleared, so the flag has to be dropped here.
    if (isPressed()) write(false);
    pointerId_ = kNoPointer;
}

void OnScreenButton::onPointerDown(PointerEvent& event) {
    if (isPressed()) return;
    pointerId_ = event.pointerId;
    write(true);
}

void OnScreenButton::onPointerUp(PointerEvent& event) {
    if (event.pointerId != pointerId_) return;
    pointerId_ = kNoPointer;
    write(false);
}

void OnScreenButton::write(bool held) {
    PlayerInput* record = target.get();
    // The press stays tracked even without a record.
    if (!record) return;
    if (action == ButtonAction::Jump)
        record->JumpInput(held);
    else
        record->SprintInput(held);
}

}  // namespace kz
