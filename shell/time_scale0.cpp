/*
 * Sets the global time scale to 0 at start and to 1 when timeScale1 is called.
 */
#include "shell/time_scale0.h"

#include "platform/core/time.h"

void TimeScale0::start() {
    kz::Time::setTimeScale(0.0f);
}

void TimeScale0::timeScale1() {
    kz::Time::setTimeScale(1.0f);
}
