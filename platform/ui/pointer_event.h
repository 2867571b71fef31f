#pragma once

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"

namespace kz {

enum class PointerButton { Left, Right, Middle };

// What a UI raycast found: the raycast-target graphic's object.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

// One pointer (a finger or a mouse button) from its press to its release, as
// widgets see it in onPointerDown, onDrag, onPointerUp and onPointerClick.
// Positions are screen pixels from the bottom-left corner, y up.
struct PointerEvent {
    // The mouse's buttons as pointers; fingers use their own ids, 0 and up.
    static constexpr int kMouseLeft = -1;
    static constexpr int kMouseRight = -2;
    static constexpr int kMouseMiddle = -3;

    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;  // Movement since the last event of this pointer
    Vector2 pressPosition;

    // What is under the pointer now, and what was under it at the press.
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object that took the press (got onPointerDown or waits for the
    // click), the one first hit at the press, and the one that gets onDrag.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerClick;

    bool dragging = false;
    bool eligibleForClick = false;
    // Drags start once the pointer is pixelDragThreshold away from the press;
    // a handler that needs every movement (a joystick, a slider) clears this
    // in onPointerDown.
    bool useDragThreshold = true;

    bool isTouch() const { return pointerId >= 0; }
};

}  // namespace kz
