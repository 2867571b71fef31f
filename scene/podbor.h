#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "scene/tag_trigger.h"

// Clears things away when the player walks in: hides its objects.
class podbor : public TagTrigger {
public:
    std::vector<kz::Ref<kz::GameObject>> obj;
    podbor();

protected:
    void entered(kz::Collider&) override;
};
KZ_FIELDS(podbor, obj)
