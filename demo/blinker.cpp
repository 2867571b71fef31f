/*
 * Each blink routine waits out the interval, flips the target, stores the new count and starts its
 * successor; with no target it keeps ticking but counts nothing.
 */
#include "demo/blinker.h"

#include "platform/core/game_object.h"
#include "platform/store/store.h"

namespace {
constexpr const char* kBlinksKey = "demoBlinks";
}

void Blinker::start() {
    blinks = kz::Store::current().getInt(kBlinksKey, 0);
    startRoutine(blink());
}

void Blinker::resetCount() {
    blinks = 0;
    kz::Store::current().setInt(kBlinksKey, 0);
}

kz::Routine Blinker::blink() {
    co_await kz::wait(interval);
    if (target) {
        target->setActive(!target->activeSelf());
        kz::Store::current().setInt(kBlinksKey, ++blinks);
    }
    // A periodic tick restarts itself.
    startRoutine(blink());
}
