#pragma once

#include <memory>

#include "platform/assets/data_asset.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "player/trevik/input_config.h"
#include "player/trevik/player.h"
#include "player/trevik/player_input_tuner.h"
#include "player/trevik/settings.h"
#include "player/trevik/settings_input_tuner.h"

namespace Trevik {

// Starts the first-person controller: on creation it picks the input type from
// the config, hands the shared type to the player input tuner, initialises the
// player with that tuner, then the settings with both tuners.
class TrevikBootstrap : public kz::Behaviour {
public:
    kz::DataAsset<InputConfig> inputConfigData;
    kz::Ref<PlayerInputTuner> playerInputTuner;
    kz::Ref<Player> player;
    kz::Ref<SettingsInputTuner> settingsInputTuner;
    kz::Ref<Settings> settings;

    void awake() override;
    // The input type shared by the player and the settings; written by the
    // settings' drop-down.
    const std::shared_ptr<InputTypeProperty>& currentInputType() const { return currentInputType_; }

private:
    std::shared_ptr<InputTypeProperty> currentInputType_;
};
KZ_FIELDS(TrevikBootstrap, inputConfigData, playerInputTuner, player, settingsInputTuner, settings)

}  // namespace Trevik
