#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

// The card a quest opens with: its name, its goal and the gesture to play it with. While the card is up the
// quest is frozen (time scale 0), so its countdown and its players wait; the card goes after `seconds` of real
// time or at the first key, click or touch, which still reaches the control under it.
class QuestTitleCard : public kz::Behaviour {
public:
    float seconds = 2.0f;                // scene-set: real seconds the card stays up [Limit: >= 0]
    kz::Ref<kz::GameObject> pausePanel;  // scene-set: while it is shown the pause menu owns the time scale

    void onEnable() override;
    void update() override;
    void onDisable() override;

    // Takes the card down and lets the quest run.
    void dismiss();

private:
    void resume();

    float shownFor_ = 0.0f;  // real seconds since the card came up
    bool frozen_ = false;    // the card set the time scale to 0 and owes it back
};
KZ_FIELDS(QuestTitleCard, seconds, pausePanel)
KZ_OPS(QuestTitleCard, dismiss)
