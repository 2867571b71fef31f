#pragma once

#include "platform/assets/fields.h"
#include "player/interactive.h"

namespace IRL {

// A usable object with no effect of its own (a plate): it is selected and
// outlined like any other, and what uses it lives elsewhere.
class TarelkaInteract : public Interactive {};
KZ_FIELDS_BASE(TarelkaInteract, Interactive)

}  // namespace IRL
