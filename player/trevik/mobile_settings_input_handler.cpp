/*
 * Passes clicks of the button on its own object on to the listeners of onOpenSettings_, then
 * brings the pointer in line. awake finds the button, and onEnable and onDisable add and remove
 * the click listener, so a disabled handler ignores clicks.
 */
#include "player/trevik/mobile_settings_input_handler.h"

#include "platform/app/cursor.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace Trevik {

void MobileSettingsInputHandler::awake() {
    _openSettingsButton = gameObject().getComponent<kz::Button>();
    if (!_openSettingsButton)
        kz::Log::warning("Trevik", "MobileSettingsInputHandler on '" + gameObject().name +
                                       "': no Button on this object; the panel cannot be opened by touch");
}

void MobileSettingsInputHandler::onEnable() {
    if (kz::Button* button = _openSettingsButton.get())
        button->onClick.AddListener(this, &MobileSettingsInputHandler::OpenSettings);
}

void MobileSettingsInputHandler::onDisable() {
    if (kz::Button* button = _openSettingsButton.get())
        button->onClick.RemoveListener(this, &MobileSettingsInputHandler::OpenSettings);
}

void MobileSettingsInputHandler::OpenSettings() {
    // Listeners run first, so UpdateUIInput sees the panel as they left it, not as it was before
    // the click.
    onOpenSettings_.invoke();
    UpdateUIInput();
}

void MobileSettingsInputHandler::UpdateUIInput() {
    const kz::GameObject* panel = _settingsField.get();
    if (!panel || !panel->activeSelf()) return;
    kz::Cursor::setLockState(kz::CursorLockMode::None);
    kz::Cursor::setVisible(true);
}

}  // namespace Trevik
