#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"
#include "player/warned_once.h"

// The end of a friend-hunt run: the death panel with the run's score and the best one ("surv1", stored
// when beaten), and the panel's two buttons.
class SurvKuzdraManager : public kz::Behaviour {
public:
    static inline kz::Ref<SurvKuzdraManager> instance;

    int record = 0;                     // the best score, read at the end of the run
    int schet = 0;                      // the run's score
    kz::Ref<kz::TextGraphic> txt_curr;  // scene-set: the death panel's labels
    kz::Ref<kz::TextGraphic> txt_record;
    kz::Ref<kz::GameObject> deathUI;     // scene-set: the death panel
    kz::Ref<kz::GameObject> controller;  // scene-set: the player, hidden at the end

    void awake() override;
    void onDestroy() override;

    // Ends the run once: the player goes, the panel shows the score and the record, and a beaten record
    // is stored. Later calls change nothing.
    void death();
    // Plays the hunt again (reloads this scene).
    void restart();
    // Back to the main menu.
    void exit();

    bool ended() const { return ended_; }

private:
    enum Problem { kNoSpawner, kNoPanel, kNoPlayer, kNoLabels };

    bool ended_ = false;
    WarnedOnce warned_;
};
KZ_FIELDS(SurvKuzdraManager, record, schet, txt_curr, txt_record, deathUI, controller)
KZ_OPS(SurvKuzdraManager, death, restart, exit)
