#pragma once

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "scene/tag_trigger.h"

// Beside the shaping table: shows the take-the-tray button while the player's
// body stands in the volume.
class lepkaTriggerButton : public TagTrigger {
public:
    kz::Ref<kz::GameObject> butt;

    lepkaTriggerButton();

protected:
    void entered(kz::Collider&) override;
    void left(kz::Collider&) override;
};
KZ_FIELDS(lepkaTriggerButton, butt)
