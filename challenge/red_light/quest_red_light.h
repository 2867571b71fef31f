#pragma once

#include <vector>

#include "challenge/red_light/mob_ai_quest1.h"
#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/core/vector2.h"
#include "platform/ui/text_graphic.h"
#include "player/third_person_controller.h"

class MovePie;

// The red light race: while the doll faces away everyone runs for the finish; when it turns, whoever moves
// is shot down by a flying pie. At the time-out every bot still on the field is shot, and the bots left
// standing are the players that go on to the next quest.
class QuestRedLight : public kz::Behaviour {
public:
    static inline kz::Ref<QuestRedLight> instance;
    // Seconds of scaled time the doll takes to turn before it sees the field.
    static constexpr float kTurnTime = 1.0f;
    // Seconds of scaled time the doll keeps looking after its catches.
    static constexpr float kLookTime = 1.0f;
    // Seconds of scaled time between a bot being caught moving and its pie.
    static constexpr float kCatchDelay = 0.1f;
    // Seconds of scaled time between two bots shot at the time-out.
    static constexpr float kKillAllCadence = 0.04f;
    // Seconds of scaled time between the player's pie and the fail panel.
    static constexpr float kGameOverDelay = 1.0f;
    // A roll of [0, 100) at or above this catches a bot moving: 6 chances in 100.
    static constexpr int kCatchRoll = 94;

    bool playerFinished = false;                // the player has crossed the finish line
    kz::Ref<ThirdPersonController> controller;  // scene-set: the player, gives isMove
    bool deathPlayer = false;                   // the player is marked for death; only then pies kill
    kz::Vector2 randTime{2.0f, 6.0f};           // scene-set: green-light seconds (x min, y max)
    kz::Ref<kz::Animator> kuzdraAnim;           // scene-set: the doll, bool parameter "look"
    bool islook = false;                        // the doll is looking: moving kills the player
    std::vector<kz::Ref<MobAI_Quest1>> mobs;    // every active bot, found at start
    kz::Ref<kz::Transform> spawnPoint;          // scene-set: where pies appear, and their turn
    kz::Ref<kz::GameObject> pieTemplate;        // scene-set: carries MovePie, tag "pie", a collider
    kz::Ref<kz::AudioSource> music;             // scene-set: plays while the doll faces away
    kz::Ref<kz::AudioSource> screamSound;       // scene-set: the doll's scream as it turns
    kz::Ref<kz::GameObject> uiGameOver;         // scene-set: the fail panel (takes a life)
    kz::Ref<kz::GameObject> uiGameFinish;       // scene-set: the win panel
    int playerLive = 100;                       // scene-set: players still standing
    kz::Ref<kz::TextGraphic> playerText;        // scene-set: shows playerLive
    kz::Ref<kz::GameObject> uiGG;               // scene-set: the in-game interface
    kz::Ref<kz::GameObject> pred;               // scene-set: shown when the player finishes
    int sl = 0;                                 // difficulty read at start

    void awake() override;
    void start() override;
    void update() override;

    // The countdown has run out: the doll turns for good and shoots everyone still on the field.
    void killAllmob();
    // The player has crossed the finish line.
    void gameFinish();
    // Shoots the player: a pie flies at them, and the fail panel follows.
    void deathPl();
    // Every bot runs.
    void moveMobs();
    // The doll is turned towards the field (from the start of its turn until it turns away).
    bool dollLooking() const;

private:
    kz::Routine dollCycle();
    kz::Routine killAll();
    kz::Routine showGameOver();
    void turnDoll(bool look);
    // Throws a pie at the bot at `index` of mobs unless it has finished or is already down.
    void shoot(size_t index);
    MovePie* throwPie() const;
    bool playerMoving() const;
    bool timeOver() const;

    kz::RoutineHandle cycle_;
};
KZ_FIELDS(QuestRedLight, playerFinished, controller, deathPlayer, randTime, kuzdraAnim, islook, mobs,
          spawnPoint, pieTemplate, music, screamSound, uiGameOver, uiGameFinish, playerLive, playerText, uiGG,
          pred, sl)
KZ_OPS(QuestRedLight, killAllmob, gameFinish, deathPl, moveMobs)
