/*
 * Opens and closes the settings panel and wires its parts together. Initialize prepares the
 * settings tuner, then the sliders and the drop-down, and subscribes to the open event last. That
 * event runs OnOpenSettings, which flips the panel and the input lock together.
 */
#include "player/trevik/settings.h"

#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace Trevik {

void Settings::Initialize(PlayerInputTuner* playerInputTuner, SettingsInputTuner* settingsInputTuner,
                          std::shared_ptr<InputTypeProperty> currentInputType) {
    // Has to run before the tuner references are replaced, because release finds the old
    // subscription through them.
    release();
    const std::string owner = "Trevik.Settings on '" + gameObject().name + "'";
    _playerInputTuner = playerInputTuner;
    _settingsInputTuner = settingsInputTuner;
    if (!settingsField)
        kz::Log::warning("Trevik", owner + ": settingsField is not set; there is no panel to open");
    if (settingsInputTuner)
        settingsInputTuner->Initialize(currentInputType, settingsField.get());
    else
        kz::Log::warning("Trevik", owner + ": no settings input tuner; the panel cannot be opened");
    sensivitySetup.Initialize(playerInputTuner, owner);
    // The pointer is moved only here, at its last use; the settings tuner above was given a copy.
    inputTypeSetup.Initialize(std::move(currentInputType), owner);
    if (settingsInputTuner)
        settingsInputTuner->CurrentSettingsInput().OnOpenSettings().add(this, &Settings::OnOpenSettings);
}

void Settings::OnOpenSettings() {
    kz::GameObject* panel = settingsField.get();
    if (!panel) return;
    // Read before the switch: a hidden panel gives true, which both locks the input and shows the
    // panel.
    const bool opening = !panel->activeSelf();
    if (PlayerInputTuner* tuner = _playerInputTuner.get()) tuner->IsLockInput(opening);
    panel->setActive(opening);
}

void Settings::CloseSettings() {
    const kz::GameObject* panel = settingsField.get();
    if (!panel || !panel->activeSelf()) return;
    OnOpenSettings();
    if (SettingsInputTuner* tuner = _settingsInputTuner.get()) tuner->CurrentSettingsInput().UpdateUIInput();
}

void Settings::onDestroy() {
    release();
}

void Settings::release() {
    if (SettingsInputTuner* tuner = _settingsInputTuner.get())
        tuner->CurrentSettingsInput().OnOpenSettings().remove(this, &Settings::OnOpenSettings);
    sensivitySetup.Release();
    inputTypeSetup.Release();
}

}  // namespace Trevik
