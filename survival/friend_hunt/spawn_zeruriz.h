#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/text_graphic.h"
#include "player/warned_once.h"
#include "village/timer_miss.h"

// The friend hunt's spawner and score: it keeps `maxCount` copies of Zeruriz roaming, each placed on a random
// waypoint (every object tagged "waypoint"), tops the crowd up every 5 s, and counts the catches. A catch
// lengthens the run's countdown by kCatchBonus seconds. The copies go under the spawner's own object: hiding
// it (at the end of a run) takes the whole crowd off the field and stops the top-ups.
class spawnZeruriz : public kz::Behaviour {
public:
    static inline kz::Ref<spawnZeruriz> instance;

    static constexpr float kRespawnPeriod = 5.0f;  // seconds of scaled time between two top-ups
    static constexpr float kCatchBonus = 5.0f;     // seconds added to the countdown by a catch

    std::vector<kz::Ref<kz::GameObject>> waypoint;  // found on the first frame
    kz::Ref<kz::GameObject> zeruriz;                // scene-set: the template of a friend
    kz::Ref<TimerMiss> timer;                       // scene-set: the run's countdown
    int count = 0;                                  // friends alive (scene-set: those already in the scene)
    int maxCount = 0;                               // scene-set: friends wanted
    kz::Ref<kz::TextGraphic> txt;                   // scene-set: shows schet
    kz::Ref<kz::GameObject> pirozhok;               // scene-set: the pie shown for a moment after a catch
    int schet = 0;                                  // catches

    void awake() override;
    void start() override;
    void onDestroy() override;

    // One catch: the score goes up and shows, and the countdown gets kCatchBonus seconds more.
    void addSCHET();

private:
    enum Problem { kNoWaypoints, kNoTemplate, kNoTimer, kNoLabel };

    kz::Routine spawnerKuzdra();
    void spawnOne();

    kz::RoutineHandle spawner_;
    WarnedOnce warned_;
};
KZ_FIELDS(spawnZeruriz, waypoint, zeruriz, timer, count, maxCount, txt, pirozhok, schet)
KZ_OPS(spawnZeruriz, addSCHET)
