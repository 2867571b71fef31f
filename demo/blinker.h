#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

// Shows and hides a target on a timed routine and counts the blinks in the
// store, so a restart picks the count up again.
class Blinker : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> target;  // scene-set
    float interval = 0.5f;           // seconds of scaled time between changes
    int blinks = 0;

    void start() override;
    // Puts the count back to 0, here and in the store.
    void resetCount();

private:
    kz::Routine blink();
};
KZ_FIELDS(Blinker, target, interval, blinks)
KZ_OPS(Blinker, resetCount)
