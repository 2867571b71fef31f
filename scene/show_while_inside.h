#pragma once

#include <string_view>

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "scene/tag_trigger.h"

// Shows `obj` while the player is inside the volume, hides it when the player leaves.
class ShowWhileInside : public TagTrigger {
public:
    kz::Ref<kz::GameObject> obj;

protected:
    explicit ShowWhileInside(std::string_view tag) : TagTrigger(tag) {}
    void entered(kz::Collider&) override;
    void left(kz::Collider&) override;
};
KZ_FIELDS(ShowWhileInside, obj)
