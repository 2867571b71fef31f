#include "platform/app/cursor.h"

#include "platform/app/input_system.h"

namespace kz {

namespace {
// The cursor belongs to the running world's input; with no world there is
// nothing to lock.
InputSystem* input() {
    World* world = World::current();
    return world ? &world->service<InputSystem>() : nullptr;
}
}  // namespace

CursorLockMode Cursor::lockState() {
    InputSystem* in = input();
    return in ? in->cursorLockState : CursorLockMode::None;
}

void Cursor::setLockState(CursorLockMode mode) {
    if (InputSystem* in = input()) in->cursorLockState = mode;
}

bool Cursor::visible() {
    InputSystem* in = input();
    return !in || in->cursorVisible;
}

void Cursor::setVisible(bool visible) {
    if (InputSystem* in = input()) in->cursorVisible = visible;
}

}  // namespace kz
