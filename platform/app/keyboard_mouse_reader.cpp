#include "platform/app/keyboard_mouse_reader.h"

#include <algorithm>

#include "platform/app/input_system.h"
#include "platform/core/time.h"

namespace kz {

Vector2 KeyboardMouseReader::move(const InputSystem& in) {
    const Vector2 keys = Vector2(in.horizontal(true), in.vertical(true)).normalized();
    if (keys.sqrMagnitude() > 0.0f) return keys;
    return Vector2::ClampMagnitude(in.gamepadMove, 1.0f);
}

Vector2 KeyboardMouseReader::look(const InputSystem& in, float gamepadLookSpeed) {
    // The real mouse only: a finger standing in for it belongs to the touch controls.
    const Vector2 mouse = mouseLooks(in) ? in.mouse().delta : Vector2::zero();
    if (Time::timeScale() == 0.0f) return mouse;
    return mouse + in.gamepadLook * (gamepadLookSpeed * Time::unscaledDeltaTime());
}

bool KeyboardMouseReader::mouseLooks(const InputSystem& in) {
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
