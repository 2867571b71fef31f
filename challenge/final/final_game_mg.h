#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"

// The last duel of the series: after a short start countdown the player throws pies at the remaining bots;
// every pie that lands on a bot takes one player out, and the player left alone wins. A bot that touches
// the player loses the quest. The bots' movement and the player's throws come from ArenaBot and PieThrower.
class FinalGameMg : public kz::Behaviour {
public:
    // Players reported to the series on a win, and also on a loss.
    static constexpr int kPlayersLeft = 1;
    // Seconds of scaled time between two steps of the start countdown.
    static constexpr float kCountdownStep = 1.0f;

    int surved = 4;                      // scene-set: players still standing, the player included
    kz::Ref<kz::TextGraphic> txtSurv;    // scene-set: shows surved
    kz::Ref<kz::GameObject> winUI;       // scene-set: the win panel
    kz::Ref<kz::GameObject> deathUI;     // scene-set: the fail panel (it takes the life)
    kz::Ref<kz::GameObject> playerUI;    // scene-set: the fight's on-screen controls
    kz::Ref<kz::GameObject> bots;        // scene-set: the parent of all bots
    kz::Ref<kz::GameObject> gameTimer;   // scene-set: the start countdown's display
    int timer = 3;                       // scene-set: seconds of the start countdown [Limit: >= 1]
    kz::Ref<kz::TextGraphic> textTimer;  // scene-set: shows timer

    void start() override;

    // A pie has landed on a bot.
    void killBot();
    // A bot has touched the player.
    void death();
    void winGame();

    // The countdown is over and neither side has won yet: the bots hunt and the player throws.
    bool fighting() const { return timer <= 0 && !decided_; }

private:
    kz::Routine countdown();

    // The first win or loss ends the duel; nothing after it changes the outcome.
    bool decided_ = false;
};
KZ_FIELDS(FinalGameMg, surved, txtSurv, winUI, deathUI, playerUI, bots, gameTimer, timer, textTimer)
KZ_OPS(FinalGameMg, killBot, death, winGame)
