#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"

// The countdown of a timed quest, in minutes and seconds; one tick per second of scaled time. The clock goes
// from M:01 straight to (M-1):59, so M minutes and S seconds run out after 59*M + S ticks. It can only run
// out from a start with `second` from 1 to 59 and `minutes` 0 or more: scenes are held to that on loading.
class timerGame : public kz::Behaviour {
public:
    // The countdown of the quest activated last.
    static inline kz::Ref<timerGame> instance;
    // Seconds of scaled time per tick.
    static constexpr float kTick = 1.0f;

    // scene-set: which mini-game's time-out to call when the time runs out (red light, honeycomb,
    // pie-ball, platforms); a flag whose game is not in this build calls nothing.
    bool game1 = false;
    bool game2 = false;
    bool game4 = false;
    bool game56 = false;
    int minutes = 0;                       // scene-set: minutes left, 0 or more
    int second = 0;                        // scene-set: seconds left, starts from 1 to 59
    kz::Ref<kz::TextGraphic> minutes_txt;  // scene-set: the two halves of the clock
    kz::Ref<kz::TextGraphic> second_txt;
    bool timerOver = false;  // the time has run out
    bool stopTimer = false;  // set by a mini-game that ended early: the countdown stops for good

    // The loading rule: reports a `second` outside 1..59 or a negative `minutes`.
    static void checkFields(const timerGame& timer, kz::LoadContext& ctx);

    void awake() override;
    void start() override;

private:
    kz::Routine tick();
};
KZ_FIELDS(timerGame, game1, game2, game4, game56, minutes, second, minutes_txt, second_txt, timerOver,
          stopTimer)
KZ_VALIDATE(timerGame, timerGame::checkFields)
