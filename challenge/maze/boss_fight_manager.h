#pragma once

#include <array>

#include "challenge/maze/ai_maze.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

// The maze boss fight: each pie that hits a boss shortens its health bar by the difficulty's damage; both
// bars empty win the quest (its finish object shows, nothing is reported to the series), a boss touching
// the player loses it and reports one player left.
class BossFightManager : public kz::Behaviour {
public:
    static inline kz::Ref<BossFightManager> instance;
    // Fill taken off a bar per hit for difficulty 0, 1, 2: 25, 34 and 51 hits empty a full bar.
    static constexpr std::array<float, 3> kDamageByLevel = {0.04f, 0.03f, 0.02f};
    // Players left in the series when a boss catches the player.
    static constexpr int kPlayersLeftWhenCaught = 1;

    int sl = 0;                        // difficulty read at start
    kz::Ref<kz::Image> barKuzdra;      // scene-set: Kuzdra's health as the fill, scene-set start
    kz::Ref<kz::Image> barVare;        // scene-set: Vare's health, the same
    float damage = 0.0f;               // fill taken off a bar per hit
    kz::Ref<kz::GameObject> finishKT;  // scene-set: shown on victory
    kz::Ref<kz::GameObject> deathUI;   // scene-set: the death panel (takes the life)
    kz::Ref<kz::GameObject> playerUI;  // scene-set: the player's controls, hidden when caught
    kz::Ref<AI_maze> aI_MazeKUZDRA;    // scene-set
    kz::Ref<AI_maze> aI_MazeVARE;      // scene-set

    void awake() override;
    void start() override;

    // One hit on that boss.
    void hitKuzdra();
    void hitVare();
    // Shows finishKT once both bars are empty.
    void chekWin();
    // A boss has caught the player.
    void death();

private:
    void hit(kz::Image* bar, AI_maze* boss);

    // A caught player has lost; pies still flying cannot turn it into a win.
    bool caught_ = false;
};
KZ_FIELDS(BossFightManager, sl, barKuzdra, barVare, damage, finishKT, deathUI, playerUI, aI_MazeKUZDRA,
          aI_MazeVARE)
KZ_OPS(BossFightManager, hitKuzdra, hitVare, chekWin, death)
