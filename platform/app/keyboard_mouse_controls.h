#pragma once

#include "platform/app/keyboard_mouse_reader.h"
#include "platform/app/player_input.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"

namespace kz {

class InputSystem;

// Fills a player's input record from the keyboard and mouse: W/A/S/D or the
// arrows move, the mouse looks, Space jumps, Left Shift sprints; a gamepad's
// sticks move and look (KeyboardMouseReader says when the mouse looks). It writes
// only what the keyboard or mouse changed, so touch controls filling the same
// record are left alone while the keys are idle.
class KeyboardMouseControls : public Behaviour {
public:
    Ref<PlayerInput> target;  // The record on this object when left empty
    float lookScale = 0.1f;   // Look units per pixel of mouse movement
    // A gamepad's look stick held over turns as a mouse moving this many pixels a second.
    float gamepadLookSpeed = 900.0f;
    // Moving the mouse up gives a negative look.y, which the controllers
    // read as pitching up.
    bool invertY = true;
    // First-person scenes: a click on no widget locks the pointer (the mouse
    // then turns the view without a held button) and Escape or a pause frees it.
    bool lockOnClick = false;

    // Whether this frame's mouse or gamepad movement went to the look.
    bool looking() const { return lookMoved_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void apply();
    void updateLock(InputSystem& in) const;
    Vector2 lastMove_;
    bool lookMoved_ = false;
    KeyboardMouseReader reader_;
};
KZ_FIELDS(KeyboardMouseControls, target, lookScale, gamepadLookSpeed, invertY, lockOnClick)

}  // namespace kz
