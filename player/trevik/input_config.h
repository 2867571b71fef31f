#pragma once

#include "platform/assets/data_asset.h"
#include "platform/assets/fields.h"
#include "player/trevik/input_type.h"

namespace Trevik {

// Which input the first-person controller starts with, kept in a data file
// (assets/data/input_config.json) that the bootstrap names.
struct InputConfig {
    InputType initialInputType = InputType::Mobile;
    // Choose by the platform instead: the touch controls on a phone, the
    // keyboard and mouse elsewhere.
    bool adaptationInput = true;

    InputType GetCurrentInputType() const;
};
KZ_FIELDS(InputConfig, initialInputType, adaptationInput)
KZ_DATA_ASSET(InputConfig)

}  // namespace Trevik
