#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "scene/tag_trigger.h"

// Opens up a part of the level: shows its objects when the player walks in.
class otcr : public TagTrigger {
public:
    std::vector<kz::Ref<kz::GameObject>> obj;
    otcr();

protected:
    void entered(kz::Collider&) override;
};
KZ_FIELDS(otcr, obj)
