#pragma once

#include "platform/assets/fields.h"
#include "village/quest_piece_trigger.h"

// A dirt spot of the wheel-cleaning quest, wiped by the rag (tag "tryap").
class dirtkoltrigger : public QuestPieceTrigger {
public:
    static constexpr float kHideDelay = 0.5f;  // seconds from the wipe until the spot is gone

    dirtkoltrigger();

private:
    void used(kz::Collider& tool) override;
};
KZ_FIELDS(dirtkoltrigger)
