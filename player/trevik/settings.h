#pragma once

#include <memory>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "player/trevik/input_type_setup.h"
#include "player/trevik/player_input_tuner.h"
#include "player/trevik/sensivity_setup.h"
#include "player/trevik/settings_input_tuner.h"

namespace Trevik {

// The first-person controller's settings panel: the look sliders and the
// input-type drop-down, opened and closed by the settings source in force.
// While the panel is shown the player's input is locked.
class Settings : public kz::Behaviour {
public:
    SensivitySetup sensivitySetup;
    InputTypeSetup inputTypeSetup;
    kz::Ref<kz::GameObject> settingsField;  // The panel

    // Called by the bootstrap once both tuners have started; a second call
    // lets go of what the first set up.
    void Initialize(PlayerInputTuner* playerInputTuner, SettingsInputTuner* settingsInputTuner,
                    std::shared_ptr<InputTypeProperty> currentInputType);
    // Shows a hidden panel and locks the player's input, or hides a shown one
    // and unlocks it.
    void OnOpenSettings();
    // For a close button on the panel: hides it as the settings key would,
    // pointer included. Nothing happens while it is hidden.
    void CloseSettings();

    void onDestroy() override;

private:
    void release();

    kz::Ref<PlayerInputTuner> _playerInputTuner;
    kz::Ref<SettingsInputTuner> _settingsInputTuner;
};
KZ_FIELDS(Settings, sensivitySetup, inputTypeSetup, settingsField)
KZ_OPS(Settings, OnOpenSettings, CloseSettings)

}  // namespace Trevik
