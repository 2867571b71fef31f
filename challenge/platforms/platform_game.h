#pragma once

#include <string_view>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/third_person_controller.h"

// An obstacle course quest (breaking platforms, the turning rope) against the countdown: the finish volume
// wins it; a death volume, the rope or the time-out loses it. The first of these decides; whatever happens
// after (the rope turns on, the player may still fall) changes nothing.
class PlatformGame : public kz::Behaviour {
public:
    // The course of the quest activated last.
    static inline kz::Ref<PlatformGame> instance;
    // Players left in the series after a win, unless the scene says otherwise.
    static constexpr int kPlayersLeft = 6;

    kz::Ref<kz::GameObject> winUI;              // scene-set: the win panel
    kz::Ref<kz::GameObject> deathUI;            // scene-set: the fail panel (it takes the life)
    kz::Ref<kz::GameObject> playerUI;           // scene-set: the on-screen controls, hidden at the end
    kz::Ref<ThirdPersonController> controller;  // scene-set: the player, stopped at the end
    int surv = kPlayersLeft;                    // scene-set: players left after a win

    void awake() override;
    void start() override;

    // The player has reached the finish.
    void winGame();
    // The player has fallen, been struck by the rope or run out of time.
    void death();

    // For the course's volumes: logs an error naming the volume when its `gameScript` is not set.
    static void requireGame(const kz::Behaviour& volume, const kz::Ref<PlatformGame>& gameScript,
                            std::string_view type);

private:
    // Shows the panel and ends the run; false when the quest was already decided.
    bool end(const kz::Ref<kz::GameObject>& panel);

    bool over_ = false;
};
KZ_FIELDS(PlatformGame, winUI, deathUI, playerUI, controller, surv)
KZ_OPS(PlatformGame, winGame, death)
