#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "scene/tag_trigger.h"

// Once only: when the player's body walks in, shows one set of objects and
// hides another.
class otcrPlayer : public TagTrigger {
public:
    std::vector<kz::Ref<kz::GameObject>> otcr;
    std::vector<kz::Ref<kz::GameObject>> podbor;
    bool ACTIVE = false;  // it has fired
    otcrPlayer();

protected:
    void entered(kz::Collider&) override;
};
KZ_FIELDS(otcrPlayer, otcr, podbor, ACTIVE)
