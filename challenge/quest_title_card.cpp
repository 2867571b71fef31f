#include "challenge/quest_title_card.h"

#include "platform/app/input.h"
#include "platform/app/touch.h"
#include "platform/core/time.h"

namespace {

bool anyPressThisFrame() {
    if (kz::Input::anyKeyDown()) return true;
    for (int i = 0; i < kz::Input::touchCount(); ++i)
        if (kz::Input::GetTouch(i).phase == kz::TouchPhase::Began) return true;
    return false;
}

}  // namespace

void QuestTitleCard::onEnable() {
    shownFor_ = 0.0f;
    frozen_ = true;
    kz::Time::setTimeScale(0.0f);
}

void QuestTitleCard::update() {
    shownFor_ += kz::Time::unscaledDeltaTime();
    if (shownFor_ >= seconds || anyPressThisFrame()) dismiss();
}

void QuestTitleCard::onDisable() {
    // A card hidden with its quest still owes the time scale back.
    resume();
}

void QuestTitleCard::dismiss() {
    resume();
    gameObject().setActive(false);
}

void QuestTitleCard::resume() {
    if (!frozen_) return;
    frozen_ = false;
    // The pause menu opened over the card keeps the game frozen until it is closed.
    const kz::GameObject* pause = pausePanel.get();
    if (pause && pause->activeInHierarchy()) return;
    kz::Time::setTimeScale(1.0f);
}
