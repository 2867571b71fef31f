#pragma once

#include "platform/assets/fields.h"
#include "village/quest_piece_trigger.h"

// A dirt spot of the floor-cleaning quest, wiped by the mop (tag "tryap").
class DirtTrigger : public QuestPieceTrigger {
public:
    static constexpr float kHideDelay = 0.5f;  // seconds from the wipe until the spot is gone

    bool first = false;   // scene-set: the spot counts
    bool second = false;  // scene-set: the spot only re-checks the target and plays the sound

    DirtTrigger();

private:
    void used(kz::Collider& tool) override;
};
KZ_FIELDS(DirtTrigger, first, second)
