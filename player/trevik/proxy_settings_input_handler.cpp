/*
 * Relays the open request of the source held to the proxy's own listeners, and passes the settings
 * field and UI updates the other way. With no source held those calls do nothing.
 */
#include "player/trevik/proxy_settings_input_handler.h"

namespace Trevik {

ProxySettingsInputHandler::~ProxySettingsInputHandler() {
    if (ISettingsInput* current = currentSettingsInput_.get())
        current->OnOpenSettings().remove(this, &ProxySettingsInputHandler::OpenSettingsAction);
}

void ProxySettingsInputHandler::SetSettingsInputHandler(ISettingsInput* settingsInput) {
    if (!settingsInput) return;
    // Unhooking first means that setting the same source again still leaves a single hook.
    if (ISettingsInput* previous = currentSettingsInput_.get())
        previous->OnOpenSettings().remove(this, &ProxySettingsInputHandler::OpenSettingsAction);
    currentSettingsInput_ = settingsInput;
    settingsInput->OnOpenSettings().add(this, &ProxySettingsInputHandler::OpenSettingsAction);
}

void ProxySettingsInputHandler::SetSettingsField(kz::GameObject* settingsField) {
    // The field is not kept here, so a source adopted later does not receive it from the proxy.
    if (ISettingsInput* current = currentSettingsInput_.get()) current->SetSettingsField(settingsField);
}

void ProxySettingsInputHandler::UpdateUIInput() {
    if (ISettingsInput* current = currentSettingsInput_.get()) current->UpdateUIInput();
}

}  // namespace Trevik
