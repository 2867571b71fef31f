#pragma once

#include <string_view>

#include "platform/app/input_system.h"
#include "platform/app/key_code.h"
#include "platform/app/touch.h"
#include "platform/core/vector2.h"

namespace kz {

// What gameplay reads of the keyboard, mouse and touch screen in the current
// frame (the state the world's InputSystem published at this frame's input
// step). Without a world every read is neutral.
class Input {
public:
    // Held now / went down this frame / came up this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or mouse button.
    static bool anyKey();
    static bool anyKeyDown();

    static int touchCount();
    // The touch at [0, touchCount()), in the order the fingers went down; an
    // index out of range logs an error and gives an ended touch.
    static Touch GetTouch(int index);
    static bool touchSupported();

    // Screen pixels from the bottom-left corner. While a finger is down and no
    // mouse is used, the first touch stands in for the mouse and its left button.
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool mousePresent();
    // Button 0 is the left, 1 the right, 2 the middle one.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // "Horizontal" and "Vertical" (A/D, W/S and the arrows, eased in and out
    // at 3 units a second, in [-1, 1]); "Mouse X" and "Mouse Y" (pointer
    // movement this frame, 0.1 per pixel); "Mouse ScrollWheel" (0.1 per wheel
    // step). An unknown name logs an error and reads 0.
    static float GetAxis(std::string_view axis);
    // The same without easing: -1, 0 or 1 for the keyboard axes.
    static float GetAxisRaw(std::string_view axis);
    // "Fire1" (left button, Left Ctrl), "Fire2" (right button, Left Alt),
    // "Fire3" (middle button, Left Shift), "Jump" (Space), "Submit" (Return),
    // "Cancel" (Escape). An unknown name logs an error and reads false.
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);
};

}  // namespace kz
