#pragma once

#include "scene/show_while_inside.h"

// A hint shown while the player's body stands in its volume.
class HintTrigger : public ShowWhileInside {
public:
    HintTrigger();
};
KZ_FIELDS_BASE(HintTrigger, ShowWhileInside)
