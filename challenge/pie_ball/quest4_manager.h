#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"

// The pie-ball match: a pie drops at a random drop point every few seconds, the two teams carry pies into
// their goals, and when the countdown runs out the player's team must be strictly ahead. Pies drop and the
// bots play on after the whistle, until the player leaves through a panel.
class Quest4Manager : public kz::Behaviour {
public:
    static inline kz::Ref<Quest4Manager> instance;
    // Seconds of scaled time between two pies.
    static constexpr float kDropInterval = 5.0f;
    // Players left in the series after a win.
    static constexpr int kPlayersLeft = 8;

    kz::Ref<kz::GameObject> pieTemplate;               // scene-set: tag "pie" and a trigger collider
    std::vector<kz::Ref<kz::GameObject>> spawnPoints;  // every object tagged "pieSpawn", found at start
    int score1 = 0;                                    // the player's team
    kz::Ref<kz::TextGraphic> txt_team1;                // scene-set: shows score1
    int score2 = 0;                                    // the other team
    kz::Ref<kz::TextGraphic> txt_team2;                // scene-set: shows score2
    kz::Ref<kz::GameObject> winUI;                     // scene-set: the win panel
    kz::Ref<kz::GameObject> deathUI;                   // scene-set: the fail panel (it takes the life)
    kz::Ref<kz::AudioSource> goodSound;                // scene-set: the player's team scores
    kz::Ref<kz::AudioSource> badSound;                 // scene-set: the other team scores

    void awake() override;
    void start() override;

    // The countdown's time-out: a win only when the player's team is ahead, a draw loses.
    void finishGame();
    // A goal for the player's team, and for the other team.
    void scoreAdd1();
    void scoreAdd2();

private:
    kz::Routine dropPies();
    void dropPie();

    // The first whistle decides; goals scored after it change the scores, not the outcome.
    bool finished_ = false;
};
KZ_FIELDS(Quest4Manager, pieTemplate, spawnPoints, score1, txt_team1, score2, txt_team2, winUI, deathUI,
          goodSound, badSound)
KZ_OPS(Quest4Manager, finishGame, scoreAdd1, scoreAdd2)
