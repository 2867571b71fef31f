/*
 * Reads keyboard, mouse and gamepad on the input system's stateReady event and hands the result to
 * the PlayerInputHandler setters. It is subscribed only while enabled, and disabling also clears
 * the stored input.
 */
#include "player/trevik/old_player_input_handler.h"

#include "platform/app/input_system.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace Trevik {

void OldPlayerInputHandler::onEnable() {
    gameObject().world().service<kz::InputSystem>().stateReady.add(this, &OldPlayerInputHandler::readInput);
}

void OldPlayerInputHandler::onDisable() {
    // Looked up with findService and checked, as the input system may already be gone.
    if (auto* in = gameObject().world().findService<kz::InputSystem>())
        in->stateReady.remove(this, &OldPlayerInputHandler::readInput);
    clearInput();
}

void OldPlayerInputHandler::readInput() {
    const kz::InputSystem& in = gameObject().world().service<kz::InputSystem>();
    SetMoveInput(kz::KeyboardMouseReader::move(in));
    // Mouse up turns the view up, as a finger moving up does: a negative look.
    const kz::Vector2 look = reader_.look(in, gamepadLookSpeed);
    // A look of (3, 5) is passed on as (3, -5).
    SetLookInput({look.x, -look.y});
    SetSprintInput(in.keyHeld(kz::KeyCode::LeftShift));
    if (in.keyPressed(kz::KeyCode::Space)) SetJumpInput();
}

}  // namespace Trevik
