#include "platform/app/keyboard_mouse_controls.h"

#include <algorithm>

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
    if (auto* in = gameObject().world().findService<InputSystem>())
        in->stateReady.remove(this, &KeyboardMouseControls::apply);
}

void KeyboardMouseControls::apply() {
    PlayerInput* record = target.get();
    if (!record) return;
    InputSystem& in = gameObject().world().service<InputSystem>();
    const bool wasLocked = in.cursorLockState == CursorLockMode::Locked;
    if (lockOnClick) updateLock(in);
    // The click that captures the pointer is no look: the movement that came with it was made while it was free.
    const bool captured = !wasLocked && in.cursorLockState == CursorLockMode::Locked;
    Vector2 move = Vector2(in.horizontal(true), in.vertical(true)).normalized();
    if (move.sqrMagnitude() == 0.0f) move = Vector2::ClampMagnitude(in.gamepadMove, 1.0f);
    if (!(move == lastMove_)) record->MoveInput(move);
    lastMove_ = move;

    // The real mouse only: a finger standing in for it belongs to the touch controls.
    const bool paused = Time::timeScale() == 0.0f;
    const Vector2 mouse = mouseLooks(in) && !captured ? in.mouse().delta : Vector2::zero();
    const Vector2 pad =
        paused ? Vector2::zero() : in.gamepadLook * (gamepadLookSpeed * Time::unscaledDeltaTime());
    const Vector2 delta = mouse + pad;
    const bool moved = delta.sqrMagnitude() > 0.0f;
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
        return;
    }
    const MouseState& m = in.mouse();
    if (!paused && m.pressed[0] && in.uiUnder(m.position) != PointerTarget::Widget) {
        Cursor::setLockState(CursorLockMode::Locked);
        Cursor::setVisible(false);
    }
}

bool KeyboardMouseControls::mouseLooks(const InputSystem& in) {
    const MouseState& m = in.mouse();
    const auto any = [](const std::array<bool, MouseState::kButtonCount>& buttons) {
        return std::any_of(buttons.begin(), buttons.end(), [](bool b) { return b; });
    };
    // A drag belongs to what took its first press, as the UI routes it.
    const bool held = any(m.held);
    const bool firstPress = held && std::equal(m.held.begin(), m.held.end(), m.pressed.begin());
    if (!held)
        dragLooks_ = false;
    else if (firstPress)
        dragLooks_ = in.uiUnder(m.position) == PointerTarget::Nothing;
    if (Time::timeScale() == 0.0f || in.uiUnder(m.position) == PointerTarget::Widget) return false;
    return in.cursorLockState == CursorLockMode::Locked || dragLooks_;
}

}  // namespace kz
