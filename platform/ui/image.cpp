/*
 * Keeps an image's fill settings in range: the amount on each setter call, the origin on awake.
 */
#include "platform/ui/image.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/world.h"

namespace kz {

void Image::setFillAmount(float amount) {
    fillAmount_.value = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

void Image::awake() {
    // Straight fills have two ends, radial ones four sides: origin 2 stands for Radial90 but
    // becomes 0 for Horizontal.
    const int origins = fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical ? 2 : 4;
    if (fillOrigin < 0 || fillOrigin >= origins) {
        Log::error("ui", "\"" + World::pathOf(gameObject()) + "\": Image.fillOrigin " +
                             std::to_string(fillOrigin) + " is not one of 0.." + std::to_string(origins - 1) +
                             "; using 0");
        fillOrigin = 0;
    }
}

}  // namespace kz
