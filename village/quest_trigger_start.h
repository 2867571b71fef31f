#pragma once

#include "platform/assets/fields.h"
#include "scene/tag_trigger.h"

// The start trigger of an offered quest: the player ("Player1") walking in starts it, stops, and the
// trigger goes.
class QuestTriggerStart : public TagTrigger {
public:
    bool iscontroller = false;  // scene-set: the player keeps control during the quest

    QuestTriggerStart();

protected:
    void entered(kz::Collider& other) override;
};
KZ_FIELDS(QuestTriggerStart, iscontroller)
