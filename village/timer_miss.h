#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/text_graphic.h"
#include "player/warned_once.h"

// The countdown of a timed quest, in minutes and seconds, one tick per second of scaled time. When the time
// runs out it shows Kuzdra's or the grandfather's death screen and stops. Minutes and seconds are kept in
// range after every change (a start of 1:65 runs as 2:05), so a shortened start still expires: a countdown
// whose time is at or below 0:00 kills at its next tick.
class TimerMiss : public kz::Behaviour {
public:
    // The countdown created last.
    static inline kz::Ref<TimerMiss> instance;
    static constexpr float kTick = 1.0f;  // seconds of scaled time per tick
    // Seconds added to the scene's start at difficulty 0 and 1, taken at 3 and 4.
    static constexpr float kEasyBonus = 10.0f;
    static constexpr float kHardCut = 5.0f;

    float minutesBegin = 0.0f;  // scene-set: the starting time
    float secondsBegin = 0.0f;
    float minutes = 0.0f;  // the running time; others may add seconds (shown from the next tick)
    float second = 0.0f;
    kz::Ref<kz::TextGraphic> minutes_txt;  // scene-set: the two halves of the clock
    kz::Ref<kz::TextGraphic> second_txt;
    bool kuzdra = false;  // scene-set: the expiry shows Kuzdra's death screen
    bool ded = false;     // scene-set: the expiry shows the grandfather's
    int sl = 0;           // difficulty level, read on the first frame

    void awake() override;
    void start() override;

    // (Re)starts the countdown from its starting time; a running one is stopped first.
    void timeStart();
    // Stops the countdown where it is (its quest has ended).
    void timeStop();
    bool running() const;

private:
    kz::Routine tick();
    void expire();
    void showPlain() const;

    kz::RoutineHandle tick_;
    WarnedOnce warned_;
};
KZ_FIELDS(TimerMiss, minutesBegin, secondsBegin, minutes, second, minutes_txt, second_txt, kuzdra, ded, sl)
KZ_OPS(TimerMiss, timeStart, timeStop)
