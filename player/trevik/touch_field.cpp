/*
 * Turns one pointer's position into a movement per frame. A press records the pointer and where it
 * started, lateUpdate stores the difference from the previous frame, and lifting or disabling
 * clears it. Further presses are ignored while one is held.
 */
#include "player/trevik/touch_field.h"

#include "platform/app/input.h"
#include "platform/ui/pointer_event.h"

namespace Trevik {

void TouchField::onPointerDown(kz::PointerEvent& event) {
    if (isPressed) return;
    isPressed = true;
    pointerId_ = event.pointerId;
    event.useDragThreshold = false;
    touchControl = kz::Touch{};
    touchControl.fingerId = event.pointerId;
    touchControl.position = event.position;
    // Starting at the press point keeps the first difference from spanning the gap since the last
    // touch.
    pointerOld = event.position;
}

void TouchField::onPointerUp(kz::PointerEvent& event) {
    if (event.pointerId != pointerId_) return;
    pointerId_ = kNoPointer;
    isPressed = false;
    touchDist = {};
}

void TouchField::onDisable() {
    pointerId_ = kNoPointer;
    isPressed = false;
    touchDist = {};
}

void TouchField::lateUpdate() {
    if (!isPressed) {
        touchDist = {};
        return;
    }
    const kz::Vector2 p = currentPosition();
    touchDist = p - pointerOld;
    pointerOld = p;
}

// Fingers are looked up by id, so another finger lifting never makes the
// followed one jump.
kz::Vector2 TouchField::currentPosition() const {
    if (pointerId_ < 0) return kz::Input::mousePosition();
    for (int i = 0; i < kz::Input::touchCount(); ++i) {
        const kz::Touch touch = kz::Input::GetTouch(i);
        if (touch.fingerId == pointerId_) return touch.position;
    }
    // The finger was not found; its last position makes this frame's movement zero.
    return pointerOld;
}

}  // namespace Trevik
