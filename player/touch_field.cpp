/*
 * Tracks one pointer from press to release and feeds its movement to the input record. The press
 * notes the pointer and its position, lateUpdate measures each frame's movement from the last
 * position, and release zeroes the look. Other pointers are ignored while one holds the area.
 */
#include "player/touch_field.h"

#include "platform/app/input.h"
#include "platform/core/time.h"
#include "platform/ui/pointer_event.h"

void TouchField::awake() {
    instance = this;
}

void TouchField::onPointerDown(kz::PointerEvent& event) {
    if (pressed) return;
    pressed = true;
    pointerId = event.pointerId;
    event.useDragThreshold = false;
    lastPosition = event.position;
}

void TouchField::onPointerUp(kz::PointerEvent& event) {
    if (pressed && event.pointerId == pointerId) release();
}

void TouchField::onDisable() {
    // Lets go here as well, so a hold cut off by disabling leaves no look behind.
    if (pressed) release();
}

void TouchField::release() {
    pressed = false;
    touchOffset = {};
    if (kz::PlayerInput* record = cont.get()) record->LookInput({});
}

void TouchField::lateUpdate() {
    if (!pressed) {
        touchOffset = {};
        return;
    }
    const kz::Vector2 p = currentPosition();
    touchOffset = p - lastPosition;
    lastPosition = p;
    timer += kz::Time::deltaTime();
    if (timer < timerSmooth) return;
    timer = 0.0f;
    if (kz::PlayerInput* record = cont.get()) record->LookInput(touchOffset);
}

// By finger id: the index of a touch shifts when another finger lifts.
kz::Vector2 TouchField::currentPosition() const {
    if (pointerId < 0) return kz::Input::mousePosition();
    for (int i = 0; i < kz::Input::touchCount(); ++i) {
        const kz::Touch touch = kz::Input::GetTouch(i);
        if (touch.fingerId == pointerId) return touch.position;
    }
    // A finger missing from the list counts as still, giving a zero offset instead of a jump.
    return lastPosition;
}
