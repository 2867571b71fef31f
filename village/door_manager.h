#pragma once

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "scene/tag_trigger.h"

// The gate: once every key is counted (SchetchiKey complete), the player coming
// up finds it open and its hint gone.
class DoorManager : public TagTrigger {
public:
    kz::Ref<kz::GameObject> door1;        // the closed gate
    kz::Ref<kz::GameObject> doorOpen;     // the open gate
    kz::Ref<kz::GameObject> HINTtrigger;  // the volume that shows the locked-gate hint
    kz::Ref<kz::GameObject> HINT;         // that hint

    DoorManager();
    void awake() override;

protected:
    void entered(kz::Collider&) override;
};
KZ_FIELDS(DoorManager, door1, doorOpen, HINTtrigger, HINT)
