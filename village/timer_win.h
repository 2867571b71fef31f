#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

// The quest won by waiting: `time` seconds of scaled time after startTimer() the board's quest finishes.
class timerWin : public kz::Behaviour {
public:
    float time = 0.0f;  // scene-set: seconds of scaled time [Limit: >= 0]

    static void checkFields(const timerWin& timer, kz::LoadContext& ctx);

    // Starts the wait; a wait already running starts over.
    void startTimer();

private:
    kz::Routine waitAndWin();

    kz::RoutineHandle wait_;
};
KZ_FIELDS(timerWin, time)
KZ_VALIDATE(timerWin, timerWin::checkFields)
KZ_OPS(timerWin, startTimer)
