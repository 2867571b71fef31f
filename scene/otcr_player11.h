#pragma once

#include "scene/show_while_inside.h"

// Shows its object while the player's "Player1" collider is inside.
class otcrPlayer11 : public ShowWhileInside {
public:
    otcrPlayer11();
};
KZ_FIELDS_BASE(otcrPlayer11, ShowWhileInside)
