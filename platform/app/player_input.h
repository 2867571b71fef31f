#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/vector2.h"

namespace kz {

// The player's input record, one beside each character controller: the
// on-screen controls, the keyboard and mouse (KeyboardMouseControls) and
// sim scripts write it; the controllers read it every frame.
class PlayerInput : public Behaviour {
public:
    Vector2 move;  // x sideways, y forwards, each in [-1, 1]
    Vector2 look;  // Pointer or touch movement this frame
    bool jump = false;
    bool sprint = false;
    bool analogMovement = false;  // The length of move scales the speed
    bool cursorLocked = true;
    bool cursorInputForLook = true;

    void MoveInput(Vector2 value) { move = value; }
    // Sets look to the controls' movement times the player's look sensitivity.
    void LookInput(Vector2 value);

    // How strongly every control turns the view, a multiplier chosen in the
    // settings [Limit: 0.1..10]; 1 by default. Out of range is clamped, not a
    // number is refused with a warning.
    static float lookSensitivity();
    static void setLookSensitivity(float sensitivity);
    static constexpr float kMinLookSensitivity = 0.1f;
    static constexpr float kMaxLookSensitivity = 10.0f;
    void JumpInput(bool value) { jump = value; }
    void SprintInput(bool value) { sprint = value; }
};
KZ_FIELDS(PlayerInput, move, look, jump, sprint, analogMovement, cursorLocked, cursorInputForLook)
KZ_OPS(PlayerInput, MoveInput, LookInput, JumpInput, SprintInput)

}  // namespace kz
