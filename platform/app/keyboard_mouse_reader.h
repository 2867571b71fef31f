#pragma once

#include "platform/core/vector2.h"

namespace kz {

class InputSystem;

// What the keyboard, the mouse and a gamepad's sticks ask of a player in the
// current frame, for every control that turns them into movement. The mouse
// looks only while the pointer is locked, or while a button is held that went
// down on no widget (a press on a widget is the widget's: a look zone turns the
// view itself); and never while the game is paused (time scale 0) or a widget
// that is not a look zone, such as an open panel, is under the pointer.
class KeyboardMouseReader {
public:
    // W/A/S/D or the arrows, else the gamepad's move stick; at most length 1.
    static Vector2 move(const InputSystem& in);

    // This frame's look in mouse pixels, y up: the mouse while it looks plus
    // the gamepad's look stick, which held over turns as a mouse moving
    // `gamepadLookSpeed` pixels a second. Zero while paused. Call it once a
    // frame: it follows which press a drag began with.
    Vector2 look(const InputSystem& in, float gamepadLookSpeed);

private:
    bool mouseLooks(const InputSystem& in);

    bool dragLooks_ = false;  // The buttons held went down on no widget
};

}  // namespace kz
