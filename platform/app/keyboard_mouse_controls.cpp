/*
 * Translates each finished input state into calls on a player's record. While enabled it listens
 * to stateReady, and apply() settles the pointer lock, then sends movement, look and buttons.
 * lastMove_ and lookMoved_ remember the previous frame, so that only changes are written.
 */
#include "platform/app/keyboard_mouse_controls.h"

#include "platform/app/cursor.h"
#include "platform/app/input_system.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace kz {

void KeyboardMouseControls::awake() {
    if (!target) target = gameObject().getComponent<PlayerInput>();
}

void KeyboardMouseControls::onEnable() {
    gameObject().world().service<InputSystem>().stateReady.add(this, &KeyboardMouseControls::apply);
}

void KeyboardMouseControls::onDisable() {
    // Looks the service up without requiring it: if none is found there is nothing to unsubscribe
    // from.
    if (auto* in = gameObject().world().findService<InputSystem>())
        in->stateReady.remove(this, &KeyboardMouseControls::apply);
}

void KeyboardMouseControls::apply() {
    PlayerInput* record = target.get();
    if (!record) return;
    InputSystem& in = gameObject().world().service<InputSystem>();
    const bool wasLocked = in.cursorLockState == CursorLockMode::Locked;
    // Must run before reader_.look(), which decides by the lock state whether the mouse looks.
    if (lockOnClick) updateLock(in);
    const Vector2 move = KeyboardMouseReader::move(in);
    if (!(move == lastMove_)) record->MoveInput(move);
    lastMove_ = move;

    Vector2 delta = reader_.look(in, gamepadLookSpeed);
    // The click that captures the pointer is no look: the movement that came with it was made while it was free.
    if (!wasLocked && in.cursorLockState == CursorLockMode::Locked) delta -= in.mouse().delta;
    const bool moved = delta.sqrMagnitude() > 0.0f;
    // When movement stops, lookMoved_ allows one more write, a zero that clears the old look;
    // after that an idle mouse writes nothing. With the default scale and inversion, a delta of
    // (20, 10) is sent as (2, -1).
    if (record->cursorInputForLook && (moved || lookMoved_))
        record->LookInput({delta.x * lookScale, (invertY ? -delta.y : delta.y) * lookScale});
    lookMoved_ = moved;

    if (in.keyPressed(KeyCode::Space)) record->JumpInput(true);
    if (in.keyReleased(KeyCode::Space)) record->JumpInput(false);
    if (in.keyPressed(KeyCode::LeftShift)) record->SprintInput(true);
    if (in.keyReleased(KeyCode::LeftShift)) record->SprintInput(false);
}

void KeyboardMouseControls::updateLock(InputSystem& in) const {
    const bool paused = Time::timeScale() == 0.0f;
    if (in.cursorLockState == CursorLockMode::Locked) {
        if (paused || in.keyPressed(KeyCode::Escape)) {
            Cursor::setLockState(CursorLockMode::None);
            Cursor::setVisible(true);
        }
        // Returns even after unlocking, so a click in the same frame can't lock the pointer again.
        return;
    }
    const MouseState& m = in.mouse();
    if (!paused && m.pressed[0] && in.uiUnder(m.position) != PointerTarget::Widget) {
        Cursor::setLockState(CursorLockMode::Locked);
        Cursor::setVisible(false);
    }
}

}  // namespace kz
