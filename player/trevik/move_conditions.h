#pragma once

#include <cstdint>

#include "platform/assets/fields.h"

namespace Trevik {

// The player's visible movement, published on every change for the head motion.
// Climb, Sit and Lean have listeners but no state raises them yet.
enum class MoveConditions : int32_t {
    Idle = 0,
    Walk = 1,
    Run = 2,
    Jump = 3,
    Fell = 4,  // the first grounded frame after Fall
    Fall = 5,  // airborne
    Climb = 6,
    Sit = 7,
    Lean = 8,
};
KZ_ENUM(MoveConditions, Idle, Walk, Run, Jump, Fell, Fall, Climb, Sit, Lean)

}  // namespace Trevik
