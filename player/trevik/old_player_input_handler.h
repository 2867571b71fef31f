#pragma once

#include "platform/app/keyboard_mouse_reader.h"
#include "platform/assets/fields.h"
#include "player/trevik/player_input_handler.h"

namespace Trevik {

// The keyboard, mouse and gamepad source: W/A/S/D or the arrows (or the move
// stick) walk, Left Shift runs, Space jumps, and the mouse turns the view
// while the pointer is locked (or the look stick, at any time). It reads the
// frame's input at the input step, ahead of every update.
class OldPlayerInputHandler : public PlayerInputHandler {
public:
    // A look stick held over turns as a mouse moving this many pixels a second.
    float gamepadLookSpeed = 900.0f;

    void onEnable() override;
    void onDisable() override;

private:
    void readInput();

    kz::KeyboardMouseReader reader_;
};
KZ_FIELDS_BASE(OldPlayerInputHandler, PlayerInputHandler, gamepadLookSpeed)

}  // namespace Trevik
