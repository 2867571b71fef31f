#pragma once

#include <cstdint>

#include "platform/assets/fields.h"

namespace Trevik {

// Which source feeds the first-person controller: the on-screen controls, or
// the keyboard, mouse and a gamepad.
enum class InputType : int32_t {
    Mobile = 0,
    KeyboardMouse = 1,
};
KZ_ENUM(InputType, Mobile, KeyboardMouse)

}  // namespace Trevik
