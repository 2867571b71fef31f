/*
 * Polls Tab each frame and applies areVisible to the group.
 */
#include "player/hide_show_buttons.h"

#include "platform/app/input.h"
#include "player/player_warning.h"

void HideShowButtons::start() {
    if (!buttons) playerWarning(*this, "HideShowButtons.buttons is empty; Tab shows and hides nothing");
}

void HideShowButtons::update() {
    if (!kz::Input::GetKeyDown(kz::KeyCode::Tab)) return;
    if (kz::GameObject* group = buttons.get()) group->setActive(areVisible);
    // Flips even without a group, so the state follows the key presses.
    areVisible = !areVisible;
}
