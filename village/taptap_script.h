#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/text_graphic.h"
#include "player/warned_once.h"

// One panel of the tap quest: taps fill a bar that drains every 0.1 s; each tap that pushes it above 0.95
// counts and drops it back to 0.05. At `count_targ` counts the chain goes on to its next panel (restarting
// the quest's countdown) or, on its last panel, finishes the quest 2 s later.
class taptapScript : public kz::Behaviour {
public:
    static constexpr float kFull = 0.95f;        // a tap that leaves the bar above this counts
    static constexpr float kAfterCount = 0.05f;  // where a counted tap leaves the bar
    static constexpr float kDecayStep = 0.1f;    // seconds of scaled time between two drains
    static constexpr float kFinishDelay = 2.0f;  // seconds from the last count to the quest's finish

    kz::Ref<kz::Image> img_bar;  // scene-set: the bar, as its fill amount
    float barPlus = 0.0f;        // scene-set: gain per tap
    float barMinus = 0.0f;       // scene-set: loss per drain
    int count = 0;               // counted taps on this panel
    int count_targ = 1;          // scene-set: counts that move the chain on (0 or less counts as 1)
    kz::Ref<kz::TextGraphic> txt_count;
    kz::Ref<kz::Animator> animDrug;          // gets the trigger "push" at every counted tap
    kz::Ref<kz::GameObject> currentQuest;    // scene-set: this panel
    kz::Ref<kz::GameObject> nextQuest;       // scene-set: the next panel of the chain
    bool isfinish = false;                   // scene-set: this is the chain's last panel
    kz::Ref<kz::GameObject> tapPanelFinish;  // scene-set: hidden when the chain ends

    void onEnable() override;

    // Count back to 0 and the drain (re)started: the quest's chooser calls it.
    void obnull();
    // (Re)starts the drain; on a hidden panel it starts when the panel is shown.
    void startFroggy();
    // A tap.
    void clickZombie();

private:
    kz::Routine decay();
    void moveOn();

    kz::RoutineHandle decay_;
    bool decayDue_ = false;  // asked for while hidden
    bool movedOn_ = false;   // this panel's target was met since its last reset
    WarnedOnce warned_;
};
KZ_FIELDS(taptapScript, img_bar, barPlus, barMinus, count, count_targ, txt_count, animDrug, currentQuest,
          nextQuest, isfinish, tapPanelFinish)
KZ_OPS(taptapScript, obnull, startFroggy, clickZombie)
