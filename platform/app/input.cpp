/*
 * Answers gameplay's input reads from the current world's InputSystem, looked up afresh at each
 * call, and keeps no state of its own. Named buttons go through a table pairing a key with an
 * optional mouse button, named axes through a chain of name tests. When there is no input system,
 * keys, buttons and axes read as idle, while a mouse is still reported as present. Unknown names
 * and out-of-range indices are logged and give a neutral result.
 */
#include "platform/app/input.h"

#include <array>
#include <string>

#include "platform/core/log.h"

namespace kz {

namespace {

// Shared by pointer movement and the wheel: a move of 12 pixels reads as 1.2.
constexpr float kMouseAxisScale = 0.1f;

// Null without a world or without an input system in it, so callers test the result before use.
// The pointer is const because these reads must not alter the published state.
const InputSystem* current() {
    World* world = World::current();
    return world ? world->findService<InputSystem>() : nullptr;
}

// Must pass before a button number is cast to size_t and used as an index; a negative number would
// become a huge one.
bool validButton(int button) {
    if (button >= 0 && button < MouseState::kButtonCount) return true;
    Log::error("input", "no mouse button " + std::to_string(button));
    return false;
}

struct ButtonBinding {
    std::string_view name;
    int mouseButton;  // -1 for none
    KeyCode key;
};
constexpr std::array<ButtonBinding, 6> kButtons{{
    {"Fire1", 0, KeyCode::LeftControl},
    {"Fire2", 1, KeyCode::LeftAlt},
    {"Fire3", 2, KeyCode::LeftShift},
    {"Jump", -1, KeyCode::Space},
    {"Submit", -1, KeyCode::Return},
    {"Cancel", -1, KeyCode::Escape},
}};

enum class Edge { Held, Pressed, Released };

// Finds the binding by exact, case-sensitive name and reports the asked edge if either its key or
// its mouse button shows it. The two are tested independently: with Left Ctrl already held, a
// click still counts as a press of "Fire1".
bool button(std::string_view name, Edge edge) {
    for (const ButtonBinding& b : kButtons) {
        if (b.name != name) continue;
        const InputSystem* in = current();
        if (!in) return false;
        // For a binding without a mouse button, -1 wraps to a huge index here; the mouseButton >=
        // 0 test before each use keeps it from being read.
        const size_t m = static_cast<size_t>(b.mouseButton);
        switch (edge) {
            case Edge::Held:
                return in->keyHeld(b.key) || (b.mouseButton >= 0 && in->pointer().held[m]);
            case Edge::Pressed:
                return in->keyPressed(b.key) || (b.mouseButton >= 0 && in->pointer().pressed[m]);
            case Edge::Released:
                return in->keyReleased(b.key) || (b.mouseButton >= 0 && in->pointer().released[m]);
        }
    }
    Log::error("input", "no input button \"" + std::string(name) + "\"");
    return false;
}

// Only the two keyboard axes heed `raw`. The input system is tested inside each branch, so an
// unknown name is logged even when there is none.
float axis(std::string_view name, bool raw) {
    const InputSystem* in = current();
    if (name == "Horizontal") return in ? in->horizontal(raw) : 0.0f;
    if (name == "Vertical") return in ? in->vertical(raw) : 0.0f;
    if (name == "Mouse X") return in ? in->pointer().delta.x * kMouseAxisScale : 0.0f;
    if (name == "Mouse Y") return in ? in->pointer().delta.y * kMouseAxisScale : 0.0f;
    if (name == "Mouse ScrollWheel") return in ? in->pointer().scroll.y * kMouseAxisScale : 0.0f;
    Log::error("input", "no input axis \"" + std::string(name) + "\"");
    return 0.0f;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    const InputSystem* in = current();
    return in && in->keyHeld(key);
}

bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* in = current();
    return in && in->keyPressed(key);
}

bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* in = current();
    return in && in->keyReleased(key);
}

bool Input::anyKey() {
    const InputSystem* in = current();
    return in && in->anyKeyHeld();
}

bool Input::anyKeyDown() {
    const InputSystem* in = current();
    return in && in->anyKeyPressed();
}

int Input::touchCount() {
    const InputSystem* in = current();
    return in ? static_cast<int>(in->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    // touchCount() is 0 without an input system, so an index that passes this range test also
    // proves that current() is not null.
    if (index >= 0 && index < touchCount()) return current()->touches()[static_cast<size_t>(index)];
    Log::error("input", "no touch at index " + std::to_string(index) + " (" + std::to_string(touchCount()) +
                            " fingers down)");
    Touch none;
    // Marks the returned touch as over, so a caller acting on phases does not take it for a finger
    // on the screen.
    none.phase = TouchPhase::Canceled;
    return none;
}

bool Input::touchSupported() {
    const InputSystem* in = current();
    return in && in->touchSupported;
}

Vector2 Input::mousePosition() {
    const InputSystem* in = current();
    return in ? in->pointer().position : Vector2{};
}

Vector2 Input::mouseScrollDelta() {
    const InputSystem* in = current();
    return in ? in->pointer().scroll : Vector2{};
}

bool Input::mousePresent() {
    const InputSystem* in = current();
    // Without an input system the answer is true, unlike touchSupported(), so code choosing
    // between mouse and touch falls back to the mouse.
    return !in || in->mousePresent;
}

bool Input::GetMouseButton(int b) {
    const InputSystem* in = current();
    // validButton() comes first so that a bad number is logged even without a world, and so that
    // it guards the index.
    return validButton(b) && in && in->pointer().held[static_cast<size_t>(b)];
}

bool Input::GetMouseButtonDown(int b) {
    const InputSystem* in = current();
    return validButton(b) && in && in->pointer().pressed[static_cast<size_t>(b)];
}

bool Input::GetMouseButtonUp(int b) {
    const InputSystem* in = current();
    return validButton(b) && in && in->pointer().released[static_cast<size_t>(b)];
}

float Input::GetAxis(std::string_view name) {
    return axis(name, false);
}
float Input::GetAxisRaw(std::string_view name) {
    return axis(name, true);
}

bool Input::GetButton(std::string_view name) {
    return button(name, Edge::Held);
}
bool Input::GetButtonDown(std::string_view name) {
    return button(name, Edge::Pressed);
}
bool Input::GetButtonUp(std::string_view name) {
    return button(name, Edge::Released);
}

}  // namespace kz
