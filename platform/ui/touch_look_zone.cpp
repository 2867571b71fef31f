/*
 * Turns one finger's drags into look input for the target. While enabled it hears the input
 * system's stateReady, which zeroes a pressed zone's look before drags write a new one; pointerId_
 * ties press, drag and lift to the same finger.
 */
#include "platform/ui/touch_look_zone.h"

#include "platform/app/input_system.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/pointer_event.h"

namespace kz {

void TouchLookZone::onEnable() {
    gameObject().world().service<InputSystem>().stateReady.add(this, &TouchLookZone::newFrame);
}

void TouchLookZone::onDisable() {
    if (auto* in = gameObject().world().findService<InputSystem>())
        in->stateReady.remove(this, &TouchLookZone::newFrame);
    // Tested before pointerId_ is cleared, so a zone disabled mid-drag doesn't leave its last look
    // in the target.
    if (isPressed()) write(Vector2::zero());
    pointerId_ = kNoPointer;
}

void TouchLookZone::newFrame() {
    if (isPressed()) write(Vector2::zero());
}

void TouchLookZone::onPointerDown(PointerEvent& event) {
    if (isPressed()) return;
    pointerId_ = event.pointerId;
    event.useDragThreshold = false;
}

void TouchLookZone::onDrag(PointerEvent& event) {
    if (event.pointerId != pointerId_) return;
    // With sensitivity 0.5 and invertY on, a delta of (4, 10) gives (2, -5).
    write({event.delta.x * sensitivity, (invertY ? -event.delta.y : event.delta.y) * sensitivity});
}

void TouchLookZone::onPointerUp(PointerEvent& event) {
    if (event.pointerId != pointerId_) return;
    pointerId_ = kNoPointer;
    write(Vector2::zero());
}

void TouchLookZone::write(Vector2 look) {
    if (PlayerInput* record = target.get()) record->LookInput(look);
}

}  // namespace kz
