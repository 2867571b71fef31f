#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"
#include "platform/ui/toggle.h"

// The lives menu: hearts of the current series, continue, a life for a video or giving up, the completion
// records, and the difficulty panel a fresh series opens with.
class HPmenuManag : public kz::Behaviour {
public:
    static inline kz::Ref<HPmenuManag> instance;
    // Seconds of scaled time between the play press and its outcome.
    static constexpr float kPlayDelay = 0.01f;

    int HP = 0;                                   // lives, read from the store
    std::vector<kz::Ref<kz::GameObject>> hearts;  // scene-set: one icon per possible life, in order
    kz::Ref<kz::GameObject> restartLvlButton;     // scene-set: continue, shown while lives remain
    kz::Ref<kz::GameObject> rewardButton;         // scene-set: a life for a video
    kz::Ref<kz::GameObject> loseButton;           // scene-set: give up, shown while a series is under way
    std::vector<kz::Ref<kz::Toggle>> slToggle;    // scene-set: difficulty 0, 1, 2 of the panel
    kz::Ref<kz::GameObject> diffPanel;            // scene-set: the difficulty panel
    kz::Ref<kz::TextGraphic> txtENDrec0;          // scene-set: completed series per difficulty
    kz::Ref<kz::TextGraphic> txtENDrec1;
    kz::Ref<kz::TextGraphic> txtENDrec2;
    kz::Ref<kz::TextGraphic> txtMAXquest;  // scene-set: best quest reached

    void awake() override;
    void start() override;

    void playGame();
    void changeSL();
    void StartGameNew();
    void loseGame();
    // A life for a finished video (the menu's reward button).
    void rewardHP();

private:
    kz::Routine play();
    void drawHearts();
};
KZ_FIELDS(HPmenuManag, HP, hearts, restartLvlButton, rewardButton, loseButton, slToggle, diffPanel,
          txtENDrec0, txtENDrec1, txtENDrec2, txtMAXquest)
KZ_OPS(HPmenuManag, playGame, changeSL, StartGameNew, loseGame, rewardHP)
