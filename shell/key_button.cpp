#include "shell/key_button.h"

#include "platform/app/input.h"
#include "platform/core/game_object.h"

void KeyButton::update() {
    if (!kz::Input::GetKeyDown(key)) return;
    if (!button) button = gameObject().getComponent<kz::Button>();
    if (button) button->Press();
}
