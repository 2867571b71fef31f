#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/light.h"
#include "platform/ui/image.h"
#include "platform/ui/text_graphic.h"
#include "player/interactive.h"

// The camp fire. Its fuel (`barWood`) burns down by `speedFire` every half second; an empty bar drops a
// level and refills, and at level 1 it goes out. A log from the hand adds `addFire`; a bar that comes full
// raises the level. The level's light range, circle scale and fuel per log come from three tables indexed
// by level, and the level stops at the last entry they all have. A tray from the crafting table bakes on
// it into twelve pies in 10 s.
class Firewood : public IRL::Interactive {
public:
    static constexpr float kBurnTick = 0.5f;   // seconds of scaled time per burning tick
    static constexpr float kBakeTick = 0.5f;   // seconds of scaled time per baking tick
    static constexpr float kBakeStep = 0.05f;  // baking progress per tick: 20 ticks to a tray
    static constexpr int kPiesPerTray = 12;
    // The levels whose first reach reveals wayps entry 0, 1, 2, 3.
    static constexpr int kRevealLevels[] = {3, 5, 7, 9};

    std::vector<kz::Ref<kz::GameObject>> wayps;  // revealed at the first reach of levels 3, 5, 7, 9
    std::vector<bool> bls;                       // which of wayps were revealed
    int fireLvl = 1;                             // [Limit: >= 1]
    kz::Ref<kz::TextGraphic> txtLvl;
    kz::Ref<kz::Image> barWood;  // fuel within the level [Limit: 0..1]
    float speedFire = 0.0f;      // fuel burned per tick
    float addFire = 0.0f;        // fuel one log adds at the current level
    kz::Ref<kz::Light> lightFire;
    kz::Ref<kz::GameObject> meshFire;
    kz::Ref<kz::GameObject> circleObj;
    std::vector<float> lvlsLight;       // light range by level
    std::vector<float> lvlcircleScale;  // circle scale by level
    std::vector<float> addFireArray;    // addFire by level
    kz::Ref<kz::GameObject> inventoryUI;
    kz::Ref<kz::GameObject> handPodnos;
    kz::Ref<kz::GameObject> groundPodnos;
    kz::Ref<kz::Image> pirogBar;  // baking progress [Limit: 0..1]
    kz::Ref<kz::GameObject> barObject;
    kz::Ref<kz::GameObject> textProgress;
    kz::Ref<kz::GameObject> textReady;
    kz::Ref<kz::GameObject> pirsyr;   // raw pies on the tray
    kz::Ref<kz::GameObject> pirzhar;  // baked pies on the tray
    bool pirogReady = false;
    bool pirogProgress = false;
    std::vector<kz::Ref<kz::GameObject>> bricks;  // one shown per level rise

    void start() override;
    void Interact() override;

    // Applies the tables of the current level.
    void fireLvlChek();
    // Shows the brick of the level being left behind by a rise.
    void connectBricks();
    // The highest level the tables reach; no limit when none is set.
    int maxLevel() const;
    bool burning() const;
    static void checkFields(const Firewood& fire, kz::LoadContext& ctx);

private:
    kz::Routine fireCour();
    kz::Routine podnosCour();
    void takePies();
    void placeTray();
    void feed();
    void raiseLevel();
    void showLevel();

    kz::RoutineHandle burn_;
    kz::RoutineHandle bake_;
};
KZ_FIELDS_BASE(Firewood, IRL::Interactive, wayps, bls, fireLvl, txtLvl, barWood, speedFire, addFire, lightFire,
               meshFire, circleObj, lvlsLight, lvlcircleScale, addFireArray, inventoryUI, handPodnos, groundPodnos,
               pirogBar, barObject, textProgress, textReady, pirsyr, pirzhar, pirogReady, pirogProgress, bricks)
KZ_OPS(Firewood, Interact, fireLvlChek, connectBricks)
KZ_VALIDATE(Firewood, Firewood::checkFields)
