/*
 * Waits once from start() and then destroys the object it sits on.
 */
#include "survival/pie/destroy_timer.h"

#include <string>

#include "platform/core/world.h"

void destroyTimer::checkFields(const destroyTimer& timed, kz::LoadContext& ctx) {
    // Written as a negation so that NaN, for which every ordering comparison is false, is rejected
    // too.
    if (!(timed.timer >= 0.0f))
        ctx.fieldError("timer", "must be 0 or more, got " + std::to_string(timed.timer));
}

void destroyTimer::start() {
    startRoutine(destroyLater());
}

kz::Routine destroyTimer::destroyLater() {
    co_await kz::wait(timer);
    kz::Destroy(&gameObject());
}
