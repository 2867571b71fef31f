/*
 * Settles the starting input source: with adaptationInput set, the platform decides and
 * initialInputType is not read.
 */
#include "player/trevik/input_config.h"

#include "platform/app/application.h"

namespace Trevik {

InputType InputConfig::GetCurrentInputType() const {
    if (!adaptationInput) return initialInputType;
    return kz::Application::isMobilePlatform() ? InputType::Mobile : InputType::KeyboardMouse;
}

}  // namespace Trevik
