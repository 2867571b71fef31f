#pragma once

#include <vector>

#include "platform/assets/field_context.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/text_graphic.h"
#include "player/warned_once.h"

// The pie survival's spawner: from the first frame, every 5 s it brings the enemies up to maxCount and
// the field pies up to maxCountP at random spawn points (every object tagged "waypoint"), and every 10 s
// it wants one enemy more, without end. Nine enemies in ten are Kuzdra copies, the tenth Vare.
class swanSurvival : public kz::Behaviour {
public:
    static inline kz::Ref<swanSurvival> instance;

    // Seconds of scaled time between two spawn passes, and between two rises of maxCount.
    static constexpr float kSpawnPeriod = 5.0f;
    static constexpr float kGrowPeriod = 10.0f;
    // A roll of [0, 10) below this spawns Kuzdra, otherwise Vare.
    static constexpr int kKuzdraBelow = 9;
    // A field pie lands this far from its point along x, a whole number in [-8, 8).
    static constexpr int kPieShiftFrom = -8;
    static constexpr int kPieShiftTo = 8;

    std::vector<kz::Ref<kz::GameObject>> waypoint;  // the spawn points, found on the first frame
    kz::Ref<kz::GameObject> pirog;                  // scene-set: template of the field pie
    kz::Ref<kz::GameObject> kuzdra;                 // scene-set: template of the Kuzdra enemy
    kz::Ref<kz::GameObject> vare;                   // scene-set: template of the ghost enemy
    int count = 0;                                  // scene-set: enemies alive
    int maxCount = 0;                               // scene-set: enemies wanted; grows by 1 every 10 s
    int countP = 0;                                 // scene-set: field pies present
    int maxCountP = 0;                              // scene-set: field pies wanted
    kz::Ref<kz::TextGraphic> txt;                   // scene-set: shows schet
    int schet = 0;                                  // Kuzdra enemies killed
    // scene-set: the layer of the enemies' trigger volumes, which then ignore one another; -1 leaves the
    // layers as they are [Limit: -1..31]
    int enemyLayer = -1;

    static void checkFields(const swanSurvival& field, kz::LoadContext& ctx);
    void awake() override;
    void start() override;
    void onDestroy() override;

    // A Kuzdra enemy killed: this count and the run's score.
    void addSCHET();
    // An enemy is gone: one fewer alive, so that the next pass replaces it.
    void enemyGone();
    // A field pie was taken: one fewer present.
    void pieTaken();

private:
    kz::Routine spawnerKuzdra();
    kz::Routine spawnerPirog();
    kz::Routine sloshnNarast();
    // A spawn point drawn at random; null (after one warning) when there is none.
    kz::GameObject* spawnPoint();

    WarnedOnce warned_;
};
KZ_FIELDS(swanSurvival, waypoint, pirog, kuzdra, vare, count, maxCount, countP, maxCountP, txt, schet,
          enemyLayer)
KZ_VALIDATE(swanSurvival, swanSurvival::checkFields)
KZ_OPS(swanSurvival, addSCHET, enemyGone, pieTaken)
