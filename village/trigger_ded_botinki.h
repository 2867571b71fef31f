#pragma once

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"
#include "scene/tag_trigger.h"
#include "village/ai.h"
#include "village/timer_miss.h"

// The grandfather's special encounter: while he chases, his trigger is live, and catching the player
// ("Player1") at a level above 0 plays his scene under a countdown instead of killing at once.
class triggerDedBotinki : public TagTrigger {
public:
    kz::Ref<AI> aided;                   // scene-set: the grandfather
    kz::Ref<kz::GameObject> dedScene;    // scene-set: his scene
    kz::Ref<kz::GameObject> controller;  // scene-set: the player's controller object, hidden for the scene
    kz::Ref<TimerMiss> timer;            // scene-set: the scene's countdown
    int sl = 0;                          // difficulty, read on creation

    triggerDedBotinki();

    void awake() override;
    void update() override;

protected:
    void entered(kz::Collider& other) override;

private:
    bool caught_ = false;
    WarnedOnce warned_;
};
KZ_FIELDS(triggerDedBotinki, aided, dedScene, controller, timer, sl)
