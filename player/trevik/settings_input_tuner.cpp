/*
 * Swaps the settings source behind one proxy as the shared input type changes. Initialize
 * subscribes to the type and applies its current value; later changes reach OnInputChanged, which
 * swaps the source and refreshes the UI. Settings subscribes to the proxy, not to a particular
 * source.
 */
#include "player/trevik/settings_input_tuner.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "player/trevik/old_settings_input_handler.h"

namespace Trevik {

void SettingsInputTuner::Initialize(std::shared_ptr<InputTypeProperty> currentInputType,
                                    kz::GameObject* settingsField) {
    if (_currentInputType) _currentInputType->unsubscribe(this, &SettingsInputTuner::OnInputChanged);
    _currentInputType = std::move(currentInputType);
    // Stored before the switch below, which hands this reference to the proxy.
    _settingsField = settingsField;
    if (!_currentInputType) return;
    _currentInputType->subscribe(this, &SettingsInputTuner::OnInputChanged);
    ChangeInputHandler(_currentInputType->value());
}

void SettingsInputTuner::ChangeInputHandler(InputType inputType) {
    MobileSettingsInputHandler* mobile = mobileSettingsInputHandler.get();
    if (mobile) {
        // The button is hidden first whatever the new type is; the Mobile case then shows it
        // again.
        mobile->gameObject().setActive(false);
    } else if (!warnedNoMobile_) {
        // The handler changes with each new input type, so the flag limits this warning to one per
        // object.
        warnedNoMobile_ = true;
        kz::Log::warning("Trevik",
                         "SettingsInputTuner on '" + gameObject().name +
                             "': mobileSettingsInputHandler is not set; no settings button on a phone");
    }
    switch (inputType) {
        case InputType::KeyboardMouse:
            _proxySettingsInputHandler.SetSettingsInputHandler(GetKeyboardMouseInput());
            break;
        case InputType::Mobile:
            _proxySettingsInputHandler.SetSettingsInputHandler(mobile);
            if (mobile) mobile->gameObject().setActive(true);
            break;
    }
    // Passed on after the swap, when the new source is already in place.
    _proxySettingsInputHandler.SetSettingsField(_settingsField.get());
}

ISettingsInput* SettingsInputTuner::GetKeyboardMouseInput() {
    if (auto* keyboard = gameObject().getComponent<OldSettingsInputHandler>()) return keyboard;
    return gameObject().addComponent<OldSettingsInputHandler>();
}

void SettingsInputTuner::OnInputChanged(InputType inputType) {
    ChangeInputHandler(inputType);
    _proxySettingsInputHandler.UpdateUIInput();
}

void SettingsInputTuner::onDestroy() {
    // The input type is shared and can outlive this object, so the subscription must not stay
    // behind.
    if (_currentInputType) _currentInputType->unsubscribe(this, &SettingsInputTuner::OnInputChanged);
}

}  // namespace Trevik
