#pragma once

#include "platform/assets/fields.h"
#include "village/quest_piece_trigger.h"

// A grass patch of the painting quest: the brush (tag "brush") paints it white and counts it once.
class GrassTrigColor : public QuestPieceTrigger {
public:
    GrassTrigColor();

private:
    void used(kz::Collider& tool) override;
};
KZ_FIELDS(GrassTrigColor)
