#pragma once

#include <vector>

#include "challenge/hit_flash.h"
#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"
#include "platform/ui/toggle.h"

// The challenge series of scene 2: activates the stored quest, keeps the hearts and the win and fail
// panels in step with the lives, advances, retries, revives a lost series once by a video and resets it.
class QuestManagerSq : public kz::Behaviour {
public:
    static inline kz::Ref<QuestManagerSq> instance;
    // Players in the game before the first quest.
    static constexpr int kPlayersAtStart = 100;
    // Seconds of scaled time between losing a life and its heart leaving (its animation starts first).
    static constexpr float kHeartDelay = 0.7f;
    // Seconds of scaled time before a retry reloads the scene.
    static constexpr float kRestartDelay = 0.01f;

    std::vector<kz::Ref<kz::GameObject>> quests;  // scene-set: playing order, position p is quest p+1
    int playersLive = kPlayersAtStart;            // players still in the game
    int questIndex = 1;                           // current quest, from 1
    kz::Ref<kz::TextGraphic> questTextFall;       // scene-set: quest number on the fail panel
    kz::Ref<kz::TextGraphic> playersTextWin;      // scene-set: players left, on the win panel
    kz::Ref<kz::TextGraphic> questTextWin;        // scene-set: quest number on the win panel
    kz::Ref<kz::GameObject> uiWin;                // scene-set: the win panel
    int HP = 0;                                   // lives, 0..3
    std::vector<kz::Ref<kz::GameObject>> hearts;  // scene-set: one icon per possible life, in order
    kz::Ref<kz::Animator> anim;                   // scene-set: state "play" plays the loss of a heart
    kz::Ref<kz::GameObject> restartLvlButton;     // scene-set: retry the quest
    kz::Ref<kz::GameObject> rewardButton;         // scene-set: a life for a video
    kz::Ref<kz::GameObject> loseButton;           // scene-set: give up
    kz::Ref<kz::GameObject> loseButtondop;        // scene-set: hidden with the retry button on a lost series
    kz::Ref<kz::GameObject> rewardHint;           // scene-set: out of lives, a video or giving up on offer
    kz::Ref<kz::GameObject> loseHint;             // scene-set: out of lives for good, only giving up left
    kz::Ref<kz::GameObject> diffGame;             // scene-set: the difficulty panel after giving up
    std::vector<kz::Ref<kz::Toggle>> slToggle;    // scene-set: difficulty 0, 1, 2 of that panel
    kz::Ref<HitFlash> hitFlash;                   // scene-set: flashes the screen when a life is lost

    void awake() override;
    void start() override;
    void onDestroy() override;

    // A mini-game has ended (as a rule won) with `liv` players left.
    void connectTexts(int liv);
    // A mini-game has been lost.
    void connectTextsGover();
    void hpLose();
    void nextQuest();
    void restartQuest();
    void rewardHP();
    void loseGame();
    void changeSL();
    void startLoseGame();

private:
    kz::Routine loseHeart();
    kz::Routine restart();
    // Retry while lives are left; once they are gone, giving up always, beside the video while it is left.
    void chekHP();
    void drawHearts();
    void activateQuest(int number);
};
KZ_FIELDS(QuestManagerSq, quests, playersLive, questIndex, questTextFall, playersTextWin, questTextWin, uiWin,
          HP, hearts, anim, restartLvlButton, rewardButton, loseButton, loseButtondop, rewardHint, loseHint,
          diffGame, slToggle, hitFlash)
KZ_OPS(QuestManagerSq, connectTexts, connectTextsGover, hpLose, nextQuest, restartQuest, rewardHP, loseGame,
       changeSL, startLoseGame)
