#pragma once

#include "platform/assets/fields.h"
#include "village/quest_piece_trigger.h"

// A target of the shooting quest: a bullet (tag "bullet") that flies in is used up, the target plays "hit"
// and counts once.
class hitMobTrigger : public QuestPieceTrigger {
public:
    hitMobTrigger();

private:
    void used(kz::Collider& tool) override;
};
KZ_FIELDS(hitMobTrigger)
