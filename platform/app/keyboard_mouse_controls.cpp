#include "platform/app/keyboard_mouse_controls.h"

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
    if (auto* in = gameObject().world().findService<InputSystem>())
        in->stateReady.remove(this, &KeyboardMouseControls::apply);
}

void KeyboardMouseControls::apply() {
    PlayerInput* record = target.get();
    if (!record) return;
    const InputSystem& in = gameObject().world().service<InputSystem>();
    Vector2 move = Vector2(in.horizontal(true), in.vertical(true)).normalized();
    if (move.sqrMagnitude() == 0.0f) move = Vector2::ClampMagnitude(in.gamepadMove, 1.0f);
    if (!(move == lastMove_)) record->MoveInput(move);
    lastMove_ = move;

    // The real mouse only: a finger standing in for it belongs to the touch controls.
    const Vector2 delta = in.mouse().delta + in.gamepadLook * (gamepadLookSpeed * Time::unscaledDeltaTime());
    const bool moved = delta.sqrMagnitude() > 0.0f;
    if (record->cursorInputForLook && (moved || lookMoved_))
        record->LookInput({delta.x * lookScale, (invertY ? -delta.y : delta.y) * lookScale});
    lookMoved_ = moved;

    if (in.keyPressed(KeyCode::Space)) record->JumpInput(true);
    if (in.keyReleased(KeyCode::Space)) record->JumpInput(false);
    if (in.keyPressed(KeyCode::LeftShift)) record->SprintInput(true);
    if (in.keyReleased(KeyCode::LeftShift)) record->SprintInput(false);
}

}  // namespace kz
