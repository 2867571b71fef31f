/*
 * Turns the settings action into open requests and a pointer state. awake creates the actions and
 * registers this object once; enabling and disabling only switch them on and off.
 */
#include "player/trevik/old_settings_input_handler.h"

#include "platform/app/cursor.h"
#include "platform/core/game_object.h"

namespace Trevik {

void OldSettingsInputHandler::awake() {
    actions_ = std::make_unique<SettingsInputActions>(gameObject().world());
    actions_->Settings().AddCallbacks(this);
}

void OldSettingsInputHandler::onEnable() {
    if (actions_) actions_->Enable();
}

void OldSettingsInputHandler::onDisable() {
    if (actions_) actions_->Disable();
}

void OldSettingsInputHandler::OnOpen(const kz::InputActionContext& context) {
    // One toggle a press: started and canceled come with it too.
    if (context.phase != kz::InputActionPhase::Performed || onOpenSettings_.empty()) return;
    onOpenSettings_.invoke();
    // A listener may unsubscribe during the call, and a source nobody listens to any more leaves
    // the pointer alone.
    if (!onOpenSettings_.empty()) UpdateUIInput();
}

void OldSettingsInputHandler::UpdateUIInput() {
    const kz::GameObject* panel = _settingsField.get();
    // An unset panel counts as hidden, so the pointer is locked.
    const bool shown = panel && panel->activeSelf();
    kz::Cursor::setLockState(shown ? kz::CursorLockMode::None : kz::CursorLockMode::Locked);
    kz::Cursor::setVisible(shown);
}

}  // namespace Trevik
