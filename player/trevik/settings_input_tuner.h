#pragma once

#include <memory>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "player/trevik/input_type.h"
#include "player/trevik/mobile_settings_input_handler.h"
#include "player/trevik/player_input_tuner.h"
#include "player/trevik/proxy_settings_input_handler.h"

namespace Trevik {

// Picks the settings source for the shared input type, as the player input
// tuner does for the player: the scene's on-screen button for Mobile (shown
// only then), Tab on the tuner's own object for KeyboardMouse.
class SettingsInputTuner : public kz::Behaviour {
public:
    kz::Ref<MobileSettingsInputHandler> mobileSettingsInputHandler;

    // Follows `currentInputType` from now on (letting go of one followed
    // before) and switches to its value at once.
    void Initialize(std::shared_ptr<InputTypeProperty> currentInputType, kz::GameObject* settingsField);
    void ChangeInputHandler(InputType inputType);
    // The Tab source on the tuner's object, added on first need.
    ISettingsInput* GetKeyboardMouseInput();
    void OnInputChanged(InputType inputType);

    // What the settings listen to.
    ProxySettingsInputHandler& CurrentSettingsInput() { return _proxySettingsInputHandler; }

    void onDestroy() override;

private:
    ProxySettingsInputHandler _proxySettingsInputHandler;
    std::shared_ptr<InputTypeProperty> _currentInputType;
    kz::Ref<kz::GameObject> _settingsField;
    bool warnedNoMobile_ = false;
};
KZ_FIELDS(SettingsInputTuner, mobileSettingsInputHandler)

}  // namespace Trevik
