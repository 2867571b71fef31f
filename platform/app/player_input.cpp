/*
 * Scales look movement by one sensitivity that all records in the process share, and that a global
 * reset puts back to 1.
 */
#include "platform/app/player_input.h"

#include <cmath>

#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"

namespace kz {

namespace {
float gLookSensitivity = 1.0f;
const bool kLookSensitivityReset = registerGlobalReset([] { gLookSensitivity = 1.0f; });
}  // namespace

void PlayerInput::LookInput(Vector2 value) {
    look = value * gLookSensitivity;
}

float PlayerInput::lookSensitivity() {
    return gLookSensitivity;
}

void PlayerInput::setLookSensitivity(float sensitivity) {
    // Infinity is refused here as well, not clamped to 10.
    if (!std::isfinite(sensitivity)) {
        Log::warning("input", "look sensitivity is not a number; kept at " + std::to_string(gLookSensitivity));
        return;
    }
    gLookSensitivity = Mathf::Clamp(sensitivity, kMinLookSensitivity, kMaxLookSensitivity);
}

}  // namespace kz
