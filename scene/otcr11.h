#pragma once

#include "scene/show_while_inside.h"

// Shows its object while the player's "Player" collider is inside.
class otcr11 : public ShowWhileInside {
public:
    otcr11();
};
KZ_FIELDS_BASE(otcr11, ShowWhileInside)
